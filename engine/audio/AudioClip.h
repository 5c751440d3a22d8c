#pragma once
// A sound asset: the PCM samples a source plays.
//
// Loaded by name (Assets::Load<AudioClip>(name), or a scene field naming it) from
// assets/audio/<name>.wav (PCM 8/16/24/32-bit or 32-bit float, mono or stereo; the ".wav" may be part
// of the name). When there is no such file, a built-in synthesised effect of that data name is used
// ("cannon_boom", "explosion", "missile_whoosh", "click", "jingle_win", "jingle_lose",
// "countdown_beep", "engine_hum", "splash"; see engine/procedural/SoundEffects.h). Neither: one error
// line naming the clip, and the caller gets none.
//
// A synthesised effect is made on the first call of pcm(): its length is known before, so a game
// that only times its sounds (headless) never makes their samples.
//
// Backend: the mixer reads pcm() (shared, never changed after creation).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/MadeOnFirstUse.h"
#include "engine/procedural/PcmBuffer.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static const char* AssetTypeName() { return "AudioClip"; }

  // A clip made in code (tests, generated sounds). Not registered by name; use Assets::Put for that.
  static std::shared_ptr<AudioClip> Create(std::string name, PcmBuffer pcm);
  // A clip whose samples `make` produces when first asked for; it must make exactly `frames` frames
  // of `channels` at `sampleRate`.
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int sampleRate, int channels, int frames,
                                                   std::function<PcmBuffer()> make);

  const std::shared_ptr<const PcmBuffer>& pcm() const;
  float length() const;     // seconds
  double duration() const;  // seconds, exactly as PcmBuffer::Duration of its samples
  int frequency() const { return sampleRate_; }  // samples per second per channel
  int channels() const { return channels_; }     // 1 or 2
  int samples() const { return frames_; }        // frames (samples per channel)

 private:
  int sampleRate_ = 48000;
  int channels_ = 1;
  int frames_ = 0;
  MadeOnFirstUse<PcmBuffer> pcm_{std::make_shared<const PcmBuffer>()};
};

}  // namespace engine
