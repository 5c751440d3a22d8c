#pragma once
// Pictures fetched by address (the cross-promotion icons and posters): an HTTP(S) GET through the
// engine's download client, decoded (PNG, JPEG, ...) on the worker thread, answered on the main
// thread in the frame loop with RGBA pixels ready for a RawImage.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/procedural/ImageData.h"

namespace engine {

struct TextureDownloadOptions {
  std::chrono::milliseconds timeout{15000};
  std::size_t maxBytes = 4u << 20;  // a bigger file is refused unread
  int maxSide = 4096;                // pixels; a bigger picture is refused after its header
};

struct TextureDownloadResult {
  std::string url;
  // The kinds a caller tells apart: no answer (or a refused address), an HTTP error status, a
  // body that is not a usable picture.
  enum class Outcome { Success, NetworkError, HttpError, DecodeError };
  Outcome outcome = Outcome::NetworkError;
  std::string error;  // names the address; empty on success
  std::shared_ptr<const ImageData> image;

  bool Ok() const { return outcome == Outcome::Success; }
};

// Starts a download; `done` runs in a later frame on the main thread, once. Main thread.
void DownloadTexture(std::string url, std::function<void(TextureDownloadResult)> done,
                     TextureDownloadOptions options = {});

// Decodes a picture file held in memory; the error text when it is not one or too big.
std::shared_ptr<const ImageData> DecodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide,
                                             std::string& error);

}  // namespace engine
