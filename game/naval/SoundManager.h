#pragma once
// The level's shared sound effects, one audio source per kind, restarted on demand:
//   if (SoundManager* s = SoundManager::Instance()) s->PlayEffect(s->blast);
#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  NAVAL_COMPONENT(SoundManager, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> fireSound;          // each shot of the robot's weapons
  engine::Ref<engine::AudioSource> death;              // a ship's death
  engine::Ref<engine::AudioSource> blast;              // missile and shell explosions
  engine::Ref<engine::AudioSource> transformingSound;  // each form switch
  engine::Ref<engine::AudioSource> missileLaunch;      // each shot of a cannon burst

  // The manager that last woke up in the level; null when there is none (no search).
  static SoundManager* Instance();

  // Restarts the source from the beginning. Unset, or silenced (disabled by the level's end), is
  // skipped.
  void PlayEffect(engine::AudioSource* effect);
  // The same, heard from `where` in the world: the kind's source moves there first, so a source
  // positioned in the scene data (its spatialBlend) pans and fades with the place of the shot,
  // blast or death from the listener.
  void PlayEffectAt(engine::AudioSource* effect, engine::Vector3 where);
  void StopEffect(engine::AudioSource* effect);

  void Awake() override;

 private:
  static engine::PerWorld<engine::Ref<SoundManager>> _instance;  // one per World
};
