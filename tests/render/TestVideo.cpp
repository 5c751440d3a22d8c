/*
 * Encodes flat grey pictures as MPEG-4 through FFmpeg and computes the level each should decode
 * to. Once a muxer is found, a single success flag runs through setup, header and frame loop, so a
 * failed step skips the encoding after it and still reaches the shared cleanup. Packets are
 * drained after each picture and once more after the flush, which has to come before the trailer.
 */
#include "TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace test {

// Luma 16 is black, so the offset drops out and 20 i is stretched from 219 steps to 255. Picture 5
// gives 100 x 255 / 219, about 116.
float GreyRampLevel(int frame) { return (20.0f * frame) * 255.0f / 219.0f; }

bool WriteGreyRampVideo(const std::filesystem::path& file, int frames, int fps, std::string* error) {
  const int w = 64, h = 48;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, nullptr, file.string().c_str()) < 0 || !out) {
    *error = "no muxer for " + file.string();
    return false;
  }
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool ok = codec && stream && enc && frame && packet;
  if (ok) {
    enc->width = w;
    enc->height = h;
    enc->time_base = {1, fps};
    enc->framerate = {fps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 1;
    enc->bit_rate = 2000000;
    // Such containers store the codec headers once for the whole stream, and the encoder has to
    // know this before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
    stream->time_base = enc->time_base;
  }
  ok = ok && avio_open(&out->pb, file.string().c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = w;
  frame->height = h;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  auto drain = [&] {
    while (avcodec_receive_packet(enc, packet) == 0) {
      packet->duration = 1;  // one picture long, so the file's running time includes the last one
      // Writing the header may change the stream's time base, so timestamps counted in pictures
      // are converted here.
      av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  for (int i = 0; ok && i < frames; ++i) {
    // The encoder may still hold the previous picture's buffer, so it must not be overwritten in
    // place.
    ok = av_frame_make_writable(frame) >= 0;
    // Rows are linesize apart, which can be more than the width. The level fits a byte up to
    // picture 11, at 236.
    for (int y = 0; y < h; ++y) std::fill_n(frame->data[0] + y * frame->linesize[0], w, static_cast<uint8_t>(16 + 20 * i));
    for (int p = 1; p < 3; ++p)
      for (int y = 0; y < h / 2; ++y) std::fill_n(frame->data[p] + y * frame->linesize[p], w / 2, uint8_t{128});
    frame->pts = i;
    ok = ok && avcodec_send_frame(enc, frame) >= 0;
    drain();
  }
  if (ok) {
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
  }
  if (out->pb) avio_closep(&out->pb);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  avformat_free_context(out);
  if (!ok) *error = "encoding failed";
  return ok;
}

}  // namespace test
