// Desktop backend: framebuffer read-back (OpenGL) and PNG output (stb_image_write, linked from libstb).
#include "engine/desktop/Screenshot.h"

#include "engine/desktop/GlApi.h"
#include <stb_image_write.h>

#include <cstring>

namespace engine {

ImageData ReadFramebuffer(int width, int height) {
  ImageData image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL's rows start at the bottom; pictures start at the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &image.rgba[static_cast<std::size_t>(height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // The window has no use for alpha; a picture with holes in it would be misleading.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const ImageData& image, const std::string& path, std::string* error) {
  if (!image.IsValid()) {
    if (error) *error = "screenshot " + path + ": empty picture";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    if (error) *error = "screenshot " + path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
