#pragma once
// The computer at the helm of a BattleShip hull (enemy or ally). Each frame it fills the hull's
// InputHandler as a player would: full throttle with full rudder toward its target while farther
// than attackRange, stopped and attacking (the hull's missile launch) within it. An enemy takes
// the player's vessel as target when it enters its range volume (a trigger sphere of radarRange
// added to the ship) and follows it for the rest of the level; allies sail to the target the
// level gives them.
//
// Scene keys: radarRange [50] (radius of the detection volume), attackRange [100], playerShip (the
// vessel taken as target on detection; unset: the detected vessel itself), target (the initial
// target, for allies and for enemies that hunt from the start).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/naval/ShipPilot.h"

namespace engine {
class SphereCollider;
}
class BattleShip;
class Health;

class AIBattleShip : public engine::Behaviour, public ShipPilot {
  NAVAL_COMPONENT(AIBattleShip, engine::Behaviour)

 public:
  engine::Ref<BattleShip> battleShip;
  float radarRange = 50;
  float attackRange = 100;
  engine::Ref<engine::GameObject> playerShip;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::SphereCollider> rangeCollider;
  engine::Ref<Health> myHealth;
  bool inAttackRange = false;

  // One frame of AI, run by the hull.
  void Tick() override;
  engine::Transform* PilotTarget() const override { return target.get(); }
  void SetDefualtTarget(engine::Transform* targetTransform) { target = targetTransform; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // Throttle and rudder for the poses they were worked out from.
  struct Orders {
    bool known = false;
    engine::Vector3 goal, here;
    engine::Quaternion heading;
    float attackRange = 0;
    bool inAttackRange = false;
    float vertical = 0, horizontal = 0;
  };
  Orders Steer(engine::Vector3 goalPosition, engine::Vector3 here, engine::Quaternion heading) const;
  Orders orders_;
};
