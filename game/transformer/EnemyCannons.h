#pragma once
// A gun mounted on an enemy position (EnemyAI): while the player is in the position's range it
// turns toward the player, loads for 3 seconds and fires one instant shot along the direction it
// saw when it started loading, so a player who moves meanwhile is missed. A shot already loaded
// still fires if the position dies or the player leaves.
//
// Scene keys: "damageAmount" per hit; "muzzle" where the shot starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class EnemyAI;

class EnemyCannons : public engine::Behaviour {
  NAVAL_COMPONENT(EnemyCannons, engine::Behaviour)

 public:
  static constexpr float kLoadSeconds = 3;
  static constexpr float kRange = 100;

  float damageAmount = 0;
  engine::Ref<EnemyAI> rootAI;
  bool attacking = false;  // a shot is loaded
  engine::Ref<engine::Transform> muzzle;
  engine::LayerMask attackMask = engine::LayerMask::Nothing();

  void Start() override;
  void Update() override;

  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Routine Shot(engine::Vector3 direction);
};
