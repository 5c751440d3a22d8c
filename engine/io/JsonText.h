#pragma once
// JSON text in and out for the data files: parsing with a one-line error that gives line and
// column, and a readable writer (keys in the order people read them: name first, children last;
// number lists on one line; floats as the shortest text that reads back to the same value).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False with `error` set ("line 3, column 5: syntax error ...") when `text` is not JSON.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// Reads a whole file; false with `error` set when it cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error);
// Readable text, ending in a newline.
std::string FormatJson(const nlohmann::json& value);

}  // namespace engine
