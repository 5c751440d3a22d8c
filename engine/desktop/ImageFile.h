#pragma once
// Desktop backend: decoding picture files (PNG, JPEG, TGA, BMP) into RGBA with stb_image.
#include <filesystem>
#include <string>

#include "engine/procedural/ImageData.h"

namespace engine {

// False with the reason in `error` (naming the file) when it cannot be read or decoded.
bool LoadImageFile(const std::filesystem::path& file, ImageData& out, std::string& error);

}  // namespace engine
