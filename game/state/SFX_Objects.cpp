/*
 * Registers the level's sound references with the reflector; the keys follow the member names
 * exactly, including the spelling of CoundDownSFX.
 */
#include "game/state/SFX_Objects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionImpl.h"

void SFX_Objects::Reflect(engine::Reflector<SFX_Objects>& r) {
  r.Field("Background_SFX", &SFX_Objects::Background_SFX)
      .Field("FXAudioSource", &SFX_Objects::FXAudioSource)
      .Field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
      .Field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
      .Field("CoundDownSFX", &SFX_Objects::CoundDownSFX);
}
