#pragma once
// Data files as text: reading a file whole, and a readable JSON writer (keys in the order people
// read them: name first, children last; number lists on one line; floats as the shortest text
// that reads back to the same value). Reading JSON is JsonTree.h.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/SizeLimits.h"

namespace engine {

// Reads a whole file; false with `error` set when it cannot be read or is larger than `limit`
// bytes (refused before it is read).
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error,
                  std::uintmax_t limit = SizeLimits::kSceneFileBytes);
// Readable text, ending in a newline.
std::string FormatJson(const nlohmann::json& value);

}  // namespace engine
