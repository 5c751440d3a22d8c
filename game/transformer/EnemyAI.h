#pragma once
// An enemy gun position on land: a body with Health, a range volume that notices the player's
// robot, and guns (EnemyCannons) mounted on it. While the player is in range the enemies' health
// bar shows this body's health; when it dies it topples over, bursts into its death effect and
// counts as one objective done.
//
// Scene keys: "deathEffectt" the particle effect played when it dies; "deathSound" its clip.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/naval/IKillable.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine
class Health;

class EnemyAI : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(EnemyAI, engine::Behaviour)

 public:
  engine::Ref<engine::ParticleSystem> deathEffectt;
  std::shared_ptr<engine::AudioClip> deathSound;
  bool isObjective = true;
  engine::Ref<engine::Transform> PlayerTarget;  // the player's active form
  engine::Ref<engine::Rigidbody> _rigidBody;
  bool playerInRange = false;
  engine::Ref<Health> health;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void Die() override;
  void Revive() override {}

  void HashState(engine::StateHasher& hasher) const override;
};
