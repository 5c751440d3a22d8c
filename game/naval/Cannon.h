#pragma once
// A gun below a BattleShip hull. An order fires a burst: burstCount projectiles 0.3 s apart, each
// one unit ahead of the muzzle, turned to face `target` and pushed along the cannon's forward at
// one unit per second; the projectile's own flight behaviour takes over from there (a flight
// behaviour without a target of its own is given `target`). When `target` is the cannon's own mark
// (a child), each order moves it to the aim point, so the shells land where the player aims. A
// second order during a burst runs a second burst beside it.
//
// Scene keys: cannonProjectile (template with a Rigidbody), muzzleFlash (template), burstCount [2],
// target (object the shells head for: a marker ahead of the barrel), muzzlePoint (transform).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class Cannon : public engine::Behaviour {
  NAVAL_COMPONENT(Cannon, engine::Behaviour)

 public:
  static constexpr float kShotInterval = 0.3f;  // s between the shots of a burst

  engine::Ref<engine::Rigidbody> cannonProjectile;
  engine::Ref<engine::GameObject> muzzleFlash;
  int burstCount = 2;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> muzzlePoint;
  engine::Vector3 targetPosition;  // aim point of the last order (kept for the record)

  void Fire(engine::Vector3 position);

 private:
  engine::Routine Burst();
};
