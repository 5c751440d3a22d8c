#pragma once
// The level scene's sounds the level manager drives.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

struct SFX_Objects {
  engine::Ref<engine::GameObject> Background_SFX;    // plays the background music while active
  engine::Ref<engine::AudioSource> FXAudioSource;    // plays the end jingles
  std::shared_ptr<engine::AudioClip> LevelCompleteSFX;
  std::shared_ptr<engine::AudioClip> LevelFailedSFX;
  engine::Ref<engine::GameObject> CoundDownSFX;      // plays the countdown sound while active

  static void Reflect(engine::Reflector<SFX_Objects>& r);
};
