#include "engine/platform/TextureDownload.h"

#include <stb_image.h>

#include <cstring>

#include "engine/core/AssetFiles.h"
#include "engine/platform/Http.h"
#include "engine/platform/UrlCheck.h"

namespace engine {

std::shared_ptr<const ImageData> DecodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide,
                                             std::string& error) {
  // stb_image takes the length as an int, so a size above INT32_MAX would not survive the cast
  // below.
  if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    error = "empty or oversized picture file";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  const int length = static_cast<int>(size);
  // The header first: a small file can claim a huge picture, so refuse before decoding it.
  if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
    error = "not a picture file";
    return nullptr;
  }
  // Each side is checked alone and may equal maxSide. With 4096 the pixels therefore need at most
  // 4096 * 4096 * 4 bytes, 64 MiB.
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over the limit of " +
            std::to_string(maxSide);
    return nullptr;
  }
  // The last argument asks for four channels whatever the file holds, which is why the copy below
  // can count on w * h * 4 bytes; `channels` gets the file's own number.
  unsigned char* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = "damaged picture file";
    return nullptr;
  }
  auto image = std::make_shared<ImageData>();
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

namespace {
// The answer the local image host gives for `name` (a path under assets/): the file's bytes, run
// through the same after-transfer step; a name that could leave the folder is refused, a missing
// file is a 404.
HttpResponse ServeAssetPicture(std::string name, const HttpOptions& http) {
  HttpResponse response;
  response.url = name;
  auto path = AssetFiles::PathFor("cross-promotion picture", "", name);
  if (!path) {
    response.result = HttpResult::Refused;
    response.error = "refused \"" + url::Printable(name) + "\": not a file of the game";
    return response;
  }
  std::optional<std::string> bytes = AssetFiles::ReadText(*path, http.maxBytes);
  if (!bytes) {
    response.result = HttpResult::ProtocolError;
    response.status = 404;
    response.error = "\"" + url::Printable(name) + "\": HTTP 404 (no such file of the game)";
    return response;
  }
  response.result = HttpResult::Success;
  response.status = 200;
  response.body.assign(bytes->begin(), bytes->end());
  if (http.afterTransfer) http.afterTransfer(response);
  return response;
}
}  // namespace

void DownloadTexture(std::string url, std::function<void(TextureDownloadResult)> done, TextureDownloadOptions options) {
  // Written by the worker after decoding, read by the main thread after the hand-over (which
  // goes through the client's locked queue, so the write is visible).
  struct Decoded {
    std::shared_ptr<const ImageData> image;
    std::string error;
  };
  auto decoded = std::make_shared<Decoded>();
  HttpOptions http;
  http.timeout = options.timeout;
  http.maxBytes = options.maxBytes;
  const int maxSide = options.maxSide;
  http.afterTransfer = [decoded, maxSide](HttpResponse& response) {
    decoded->image = DecodeImage(response.body.data(), response.body.size(), maxSide, decoded->error);
    response.body.clear();
    response.body.shrink_to_fit();
  };
  auto answer = [decoded, done = std::move(done)](HttpResponse response) {
    TextureDownloadResult result;
    result.url = response.url;
    switch (response.result) {
      case HttpResult::Success:
        if (decoded->image) {
          result.outcome = TextureDownloadResult::Outcome::Success;
          result.image = std::move(decoded->image);
        } else {
          result.outcome = TextureDownloadResult::Outcome::DecodeError;
          result.error = "\"" + response.url + "\": " + decoded->error;
        }
        break;
      case HttpResult::ProtocolError:
        result.outcome = TextureDownloadResult::Outcome::HttpError;
        result.error = response.error;
        break;
      case HttpResult::DataProcessingError:
        result.outcome = TextureDownloadResult::Outcome::DecodeError;
        result.error = response.error;
        break;
      default:
        result.outcome = TextureDownloadResult::Outcome::NetworkError;
        result.error = response.error;
        break;
    }
    if (done) done(std::move(result));
  };
  // An address without a scheme names a picture among the game's own files: the desktop's stand-in
  // for the maker's image host serves it, answering in a later frame as a download would.
  if (url::SchemeOf(url).empty()) {
    Http::Deliver(ServeAssetPicture(std::move(url), http), std::move(answer));
    return;
  }
  Http::Get(std::move(url), std::move(answer), http);
}

}  // namespace engine
