#pragma once
// Desktop backend: the software mixer behind the sound device. Plain code with no device and no
// locking: SdlAudioOutput owns one and guards it; tests drive one directly.
// Covers: up to `maxVoices` voices of mono or stereo PCM, volume, pitch (by resampling, linear
// interpolation, which also converts the clip's rate to the output's), stereo pan, loop, pausing one
// voice or all (the listener's global pause), a master volume, and a limiter on the sum: when many
// loud sounds meet, the whole mix is turned down to stay under full scale (no clipping), then comes
// back up over about half a second.
// Lacks: 3D positioning and distance fades (the caller turns them into volume and pan), effects, streaming.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/procedural/PcmBuffer.h"

namespace engine {

// One playing sound. Reads as not playing once the sound has ended or was stopped, even after its
// slot is reused for another sound.
struct VoiceHandle {
  std::uint32_t index = 0, generation = 0;  // generation 0: none
  bool IsNone() const { return generation == 0; }
};

struct VoiceSettings {
  float volume = 1;   // 0..1 (clamped)
  float pitch = 1;    // playback rate: 2 is an octave up and twice as fast; clamped to 0.01..8
  float pan = 0;      // -1 left .. 1 right
  bool loop = false;
  bool paused = false;
};

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate = 48000, int maxVoices = 64);

  // Starts a sound. When every voice is busy the oldest one that does not loop gives way; when all
  // loop, nothing plays and the handle is none.
  VoiceHandle Play(std::shared_ptr<const PcmBuffer> clip, const VoiceSettings& settings = {});
  void Stop(VoiceHandle voice);
  void StopAll();
  bool IsPlaying(VoiceHandle voice) const;  // true while it exists, paused or not

  void SetVolume(VoiceHandle voice, float volume);
  void SetPitch(VoiceHandle voice, float pitch);
  void SetPan(VoiceHandle voice, float pan);
  void SetLoop(VoiceHandle voice, bool loop);
  void SetPaused(VoiceHandle voice, bool paused);
  // Seconds into the clip; 0 for a voice that is gone.
  double Position(VoiceHandle voice) const;
  // Jumps within the clip (clamped to it; a looping voice wraps around).
  void SetPosition(VoiceHandle voice, double seconds);

  // The global pause: nothing advances or sounds until it is lifted; sounds started meanwhile wait too.
  void SetAllPaused(bool paused);
  bool AllPaused() const { return allPaused_; }
  void SetMasterVolume(float volume);
  int ActiveVoices() const;
  int OutputRate() const { return outputRate_; }

  // Writes `frames` stereo frames (left, right interleaved, -1..1) into `out`.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const PcmBuffer> clip;
    VoiceSettings settings;
    double position = 0;  // in clip frames
    std::uint64_t startedAt = 0;
    std::uint32_t generation = 0;
    bool active = false;
  };
  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  void Release(Voice& v);

  int outputRate_;
  std::vector<Voice> voices_;
  std::uint64_t started_ = 0;
  float master_ = 1;
  float limiterGain_ = 1;  // the limiter's current gain on the sum, 0..1
  bool allPaused_ = false;
};

}  // namespace engine
