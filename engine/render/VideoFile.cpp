/*
 * Reads video files through FFmpeg, either for their properties alone or picture by picture as
 * RGBA. ProbeVideo and VideoDecoder::Open share OpenFile and Describe. After that, FrameAt drives
 * the decoder: Decode leaves one picture pending with its time, and Convert copies it into the
 * caller's image once that time is reached. Playing forward continues from the current position,
 * while an earlier time rewinds to the start and decodes up to it again.
 */
#include "engine/render/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace engine {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  // The call nulls the pointer it is given, here only the local copy.
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

FormatPtr OpenFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "no such file " + file.string();
    return nullptr;
  }
  AVFormatContext* raw = nullptr;
  // On failure FFmpeg frees the context itself, so raw needs no closing on that path.
  int rc = avformat_open_input(&raw, file.string().c_str(), nullptr, nullptr);
  if (rc < 0) {
    if (error) *error = "cannot open " + file.string() + ": " + AvError(rc);
    return nullptr;
  }
  // Owned from here on, so a failure below closes the file.
  FormatPtr fmt(raw);
  rc = avformat_find_stream_info(fmt.get(), nullptr);
  if (rc < 0) {
    if (error) *error = "cannot read the streams of " + file.string() + ": " + AvError(rc);
    return nullptr;
  }
  return fmt;
}

VideoInfo Describe(const AVFormatContext* fmt, int stream) {
  VideoInfo info;
  const AVStream* s = fmt->streams[stream];
  // The container's duration counts in units of AV_TIME_BASE, one millionth of a second: 2,500,000
  // is 2.5 s. The stream's own duration, in its own time base, serves only when the container
  // gives none.
  if (fmt->duration > 0) info.duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  else if (s->duration > 0) info.duration = static_cast<double>(s->duration) * av_q2d(s->time_base);
  info.width = s->codecpar->width;
  info.height = s->codecpar->height;
  if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0) info.frameRate = av_q2d(s->avg_frame_rate);
  return info;
}

}  // namespace

std::optional<VideoInfo> ProbeVideo(const std::filesystem::path& file, std::string* error) {
  FormatPtr fmt = OpenFile(file, error);
  if (!fmt) return std::nullopt;
  int stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) {
    if (error) *error = file.string() + " has no video stream";
    return std::nullopt;
  }
  return Describe(fmt.get(), stream);
}

// ---- [decoder] ------------------------------------------------------------------------------

struct VideoDecoder::Impl {
  FormatPtr fmt;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int stream = -1;
  VideoInfo info;
  double timeBase = 0;
  bool pending = false;  // `frame` holds a decoded picture not yet shown
  double pendingTime = 0;
  // -1 means nothing shown since opening or rewinding, which lets FrameAt accept the first picture
  // whatever its time.
  double shownTime = -1;  // time of the picture last converted into the caller's image
  bool drained = false;

  // Runs before fmt is destroyed, so the codec goes before the file closes. These calls accept
  // null, so a partly opened decoder can be destroyed too.
  ~Impl() {
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
  }

  // Next decoded picture into `frame`; false at the end of the file or on a fault.
  bool Decode() {
    // Asks the decoder for a picture first and feeds it a packet only when it wants more input,
    // since one packet may yield no picture or several.
    for (;;) {
      int rc = avcodec_receive_frame(codec, frame);
      if (rc == 0) {
        int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        // Without a timestamp the picture is placed one frame after the last shown: at 25 frames
        // per second, 2.0 s is followed by 2.04 s. An unknown rate uses the same 0.04 s step.
        pendingTime = ts == AV_NOPTS_VALUE ? shownTime + (info.frameRate > 0 ? 1 / info.frameRate : 0.04)
                                           : ts * timeBase;
        pending = true;
        return true;
      }
      if (rc == AVERROR_EOF || drained) return false;
      if (rc != AVERROR(EAGAIN)) return false;
      rc = av_read_frame(fmt.get(), packet);
      if (rc < 0) {
        drained = true;
        avcodec_send_packet(codec, nullptr);  // flush the pictures the decoder still holds
        continue;
      }
      // Packets of other streams, such as sound, are dropped.
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      // Each packet read holds a reference that must be released before the next read.
      av_packet_unref(packet);
    }
  }

  void Rewind() {
    av_seek_frame(fmt.get(), stream, 0, AVSEEK_FLAG_BACKWARD);
    // Discards pictures from the old position and lets a drained decoder take packets again.
    avcodec_flush_buffers(codec);
    pending = false;
    drained = false;
    shownTime = -1;
  }

  bool Convert(ImageData& out) {
    // Reuses the converter while size and format stay the same, and replaces it when a picture
    // differs.
    sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                               frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return false;
    out.width = frame->width;
    out.height = frame->height;
    out.rgba.resize(static_cast<size_t>(frame->width) * frame->height * 4);
    uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    // Rows are packed without padding at four bytes a pixel: 640 pixels take 2560 bytes.
    int dstStride[4] = {frame->width * 4, 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    return true;
  }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string* error) {
  // Owns each piece as it is made, so the early returns below release whatever exists.
  auto impl = std::make_unique<Impl>();
  impl->fmt = OpenFile(file, error);
  if (!impl->fmt) return nullptr;
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0 || !decoder) {
    if (error) *error = file.string() + " has no video stream this build can decode";
    return nullptr;
  }
  AVStream* s = impl->fmt->streams[impl->stream];
  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, s->codecpar) < 0 ||
      avcodec_open2(impl->codec, decoder, nullptr) < 0) {
    if (error) *error = "cannot start the decoder for " + file.string();
    return nullptr;
  }
  impl->frame = av_frame_alloc();
  impl->packet = av_packet_alloc();
  impl->info = Describe(impl->fmt.get(), impl->stream);
  // Seconds per timestamp tick, used by Decode.
  impl->timeBase = av_q2d(s->time_base);
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
VideoDecoder::~VideoDecoder() = default;

const VideoInfo& VideoDecoder::info() const { return impl_->info; }

// Leaves in `out` the last picture due at the given time. With pictures at 0, 0.04 and 0.08,
// asking for 0.05 converts the first two and keeps the third pending for a later call. When no
// newer picture is due, `out` is not written, so the caller should pass the same image each time.
bool VideoDecoder::FrameAt(double seconds, ImageData& out) {
  Impl& d = *impl_;
  if (seconds < d.shownTime) d.Rewind();
  bool shown = false;
  for (;;) {
    if (!d.pending && !d.Decode()) break;
    // The second test lets the first picture through even when it starts after the requested time.
    if (d.pendingTime > seconds && d.shownTime >= 0) break;  // that picture belongs to a later time
    if (!d.Convert(out)) return false;
    d.shownTime = d.pendingTime;
    d.pending = false;
    shown = true;
  }
  // An unknown duration counts as inside. Past a known end the result is false, even if a picture
  // was converted.
  bool inside = d.info.duration <= 0 || seconds <= d.info.duration;
  return inside && (shown || d.shownTime >= 0);
}

}  // namespace engine
