#pragma once
// The level's shared particle effects, one live copy per kind, replayed where something happens:
//   EffectsManager* fx = EffectsManager::Instance();
//   if (fx) fx->PlayEffect(fx->deathEffect, {ship.x, 0, ship.z});
// A new explosion while the last still plays cuts it off and restarts at the new place.
// An explosion or a sinking within `shakeRadius` of the view jolts it: a copy of `blastShake` (a
// camera with a CameraShake that removes itself) takes over the view from where it was for its
// short life.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}

class EffectsManager : public engine::Behaviour {
  NAVAL_COMPONENT(EffectsManager, engine::Behaviour)

 public:
  // Each may be a template or an inactive object: its first play makes a live copy, which the
  // field then holds (scene data).
  engine::Ref<engine::ParticleSystem> explosionEffect;  // missile and shell hits
  engine::Ref<engine::ParticleSystem> oceanSplash;      // shells falling into the sea
  engine::Ref<engine::ParticleSystem> deathEffect;      // a sinking ship
  engine::Ref<engine::ParticleSystem> coinsEffect;
  engine::Ref<engine::GameObject> blastShake;  // template of the jolt camera (none: no jolts)
  float shakeRadius = 40;                      // world units from the view

  // The manager that last woke up in the level; null when there is none (no search).
  static EffectsManager* Instance();

  // Plays `effect` from its beginning at `playPoint` (world). An effect not live in the scene is
  // first replaced, in `effect`, by a live copy. An unset effect is skipped.
  void PlayEffect(engine::Ref<engine::ParticleSystem>& effect, engine::Vector3 playPoint);
  void StopEffect(engine::Ref<engine::ParticleSystem>& effect);
  // A live, active copy of an effect template.
  engine::ParticleSystem* CreateEffect(const engine::Ref<engine::ParticleSystem>& effect);

  void Awake() override;

 private:
  // A blast at `point`: the jolt camera when the view is near enough.
  void Jolt(engine::Vector3 point);
  // The authored effect behind one of the four fields, so that a copy that was destroyed (an
  // effect that removes itself) is made again instead of silencing that kind for the level.
  engine::Ref<engine::ParticleSystem>* OriginalOf(const engine::Ref<engine::ParticleSystem>& field);
  engine::Ref<engine::ParticleSystem> originals_[4];

  static engine::PerWorld<engine::Ref<EffectsManager>> _instance;  // one per World
};
