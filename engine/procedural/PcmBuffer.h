#pragma once
// A block of sound samples: what synthesised effects produce and what the mixer plays.
#include <vector>

namespace engine {

struct PcmBuffer {
  int sampleRate = 48000;     // samples per second per channel
  int channels = 1;           // 1 mono, 2 stereo (interleaved left, right)
  std::vector<float> samples;  // -1..1

  int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Length in seconds.
  double Duration() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

}  // namespace engine
