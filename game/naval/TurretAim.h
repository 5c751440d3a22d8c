#pragma once
// The look of a warship's guns: every turret of the vessel's model ("TurretN" nodes, each with its
// "Barrel") turns and raises its guns toward where the ship aims, within its arcs, at a turret's
// pace. The player's turrets follow the hull's cannons (which the aiming view turns); an AI ship's
// follow its target. Only the model moves: the cannons, the shots and play stay as they are.
//
// Scene keys (defaults in brackets): guns (the transform whose forward the turrets follow, e.g. a
// cannon: none for an AI ship, whose turrets face the hull's launch target), traverse [150] (degrees
// either side of a turret's resting bearing it may turn: aft turrets rest facing the stern; a
// bearing beyond it leaves the turret at rest),
// maxElevation [25] and maxDepression [5] (degrees up and down of the barrels), turnRate [45]
// (degrees per second), elevationRate [30] (degrees per second).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BattleShip;

class TurretAim : public engine::Behaviour {
  NAVAL_COMPONENT(TurretAim, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> guns;
  float traverse = 150;
  float maxElevation = 25;
  float maxDepression = 5;
  float turnRate = 45;
  float elevationRate = 30;

  struct Mount {
    engine::Ref<engine::Transform> turret;
    engine::Ref<engine::Transform> barrel;  // none: a turret without guns that lift
    float restYaw = 0;                      // degrees about the turret's local up at rest
    float yaw = 0;                          // degrees from rest, now
    float elevation = 0;                    // degrees, positive raises the guns
  };
  const std::vector<Mount>& mounts() const { return mounts_; }

  // Where the guns should point (world direction), or false when there is nothing to aim at.
  bool AimDirection(engine::Vector3& direction) const;

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<Mount> mounts_;
  engine::Ref<BattleShip> hull_;  // whose launch target an AI ship's turrets follow
};
