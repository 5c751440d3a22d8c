#pragma once
// A soldier's rifle: a shot is an instant ray from just above the muzzle toward the player's
// on-foot object, at most `FireRate` per second, hurting the player and leaving an impact mark.
//
// Scene keys (defaults): "Damage" per hit (1), "Range" units (100), "MuzzleFlash" the flash effect,
// "Impact" the template of the mark left where a shot lands, "FireRate" shots per second (1),
// "NextTimeToFire" the first game time after which it may fire (0.5), "FireSound" the shot's clip.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class GunScript : public engine::Behaviour {
  NAVAL_COMPONENT(GunScript, engine::Behaviour)

 public:
  static constexpr float kImpactSeconds = 2;

  float Damage = 1;
  float Range = 100;
  engine::Ref<engine::ParticleSystem> MuzzleFlash;
  engine::Ref<engine::GameObject> Impact;
  engine::Ref<engine::GameObject> temporaryImpact;
  float FireRate = 1;
  float NextTimeToFire = 0.5f;
  std::shared_ptr<engine::AudioClip> FireSound;
  engine::Ref<engine::AudioSource> GunPlay;
  engine::Vector3 fwd;

  void Start() override;
  // One pull of the trigger; too soon after the last shot it does nothing.
  void Shoot();
};
