#pragma once
// Reading video files through FFmpeg (libavformat, libavcodec, libswscale): the running time of a
// file, and its pictures as RGBA for the desktop front end. The only place that sees FFmpeg.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/procedural/ImageData.h"

namespace engine {

struct VideoInfo {
  double duration = 0;   // seconds
  int width = 0, height = 0;
  double frameRate = 0;  // frames per second (0 when the file does not say)
};

// The file's running time and picture size; none with the reason in `error` when it cannot be read.
std::optional<VideoInfo> ProbeVideo(const std::filesystem::path& file, std::string* error);

// Decodes one file's pictures in order. Main thread or one worker at a time; not shared.
class VideoDecoder {
 public:
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string* error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  const VideoInfo& info() const;
  // The picture showing at `seconds` (decodes forward; going back starts over from the beginning).
  // False past the end or on a decoding fault; `out` keeps the last good picture.
  bool FrameAt(double seconds, ImageData& out);

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
