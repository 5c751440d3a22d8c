// The browser build's stand-in for VideoFile.cpp: there is no FFmpeg in a web page, so no file is
// ever opened. A film asked for ends at once (VideoPlayer finishes a film it cannot probe), and the
// game goes on from where the film would have ended.
#include "engine/render/VideoFile.h"

namespace engine {

namespace {
constexpr const char* kNoFilms = "films are not shown in the browser build";
}

struct VideoDecoder::Impl {
  VideoInfo info;
};

std::optional<VideoInfo> ProbeVideo(const std::filesystem::path&, std::string* error) {
  if (error) *error = kNoFilms;
  return std::nullopt;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path&, std::string* error) {
  if (error) *error = kNoFilms;
  return nullptr;
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;
const VideoInfo& VideoDecoder::info() const { return impl_->info; }
bool VideoDecoder::FrameAt(double, ImageData&) { return false; }

}  // namespace engine
