#pragma once
// Desktop backend: reading back what was drawn and writing it as PNG (stb_image_write).
// Read the back buffer after drawing and before SwapBuffers: its content is undefined after a swap.
#include <string>

#include "engine/procedural/ImageData.h"

namespace engine {

// The bound framebuffer's colour as RGBA with row 0 at the top.
ImageData ReadFramebuffer(int width, int height);
// False with the reason in `error` when the file cannot be written.
bool WritePng(const ImageData& image, const std::string& path, std::string* error);

}  // namespace engine
