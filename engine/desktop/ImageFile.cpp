// Desktop backend: picture files through stb_image (implementation linked from libstb).
#include "engine/desktop/ImageFile.h"

#include <stb_image.h>

namespace engine {

// `channels` receives the file's own channel count, but the 4 passed to stbi_load fixes the
// returned pixels at four bytes each, so the size below uses 4.
bool LoadImageFile(const std::filesystem::path& file, ImageData& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = "picture " + file.string() + ": " + (why ? why : "cannot be read");
    return false;
  }
  out.width = w;
  out.height = h;
  // Widened before multiplying, so the byte count is worked out in size_t.
  out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
