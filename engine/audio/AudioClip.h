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
// Backend: the mixer reads pcm() (shared, never changed after creation).
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/procedural/PcmBuffer.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static const char* AssetTypeName() { return "AudioClip"; }

  // A clip made in code (tests, generated sounds). Not registered by name; use Assets::Put for that.
  static std::shared_ptr<AudioClip> Create(std::string name, PcmBuffer pcm);

  const std::shared_ptr<const PcmBuffer>& pcm() const { return pcm_; }
  float length() const;     // seconds
  int frequency() const;    // samples per second per channel
  int channels() const;     // 1 or 2
  int samples() const;      // frames (samples per channel)

 private:
  std::shared_ptr<const PcmBuffer> pcm_ = std::make_shared<PcmBuffer>();
};

}  // namespace engine
