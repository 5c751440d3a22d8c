#pragma once
// Writes a small film for the video tests: `frames` grey pictures at `fps`, picture i at luma level
// 16 + 20 i (so each moment of the film can be told apart after decoding).
#include <filesystem>
#include <string>

namespace test {

bool WriteGreyRampVideo(const std::filesystem::path& file, int frames, int fps, std::string* error);
// The RGB value a decoder gives for picture i of that film (video range luma to full range).
float GreyRampLevel(int frame);

}  // namespace test
