#pragma once
// Buoyancy of a floating body (hulls, towable objects): every physics step, a lift that grows
// linearly with depth below waterLevel + waterThreshold, damped by the vertical speed and offset
// downward by downForce. The lift is an acceleration-sized force, not scaled by the body's mass:
// heavy bodies ride lower, so hulls are authored with masses near 1 and their drags set the speed.
//
// Scene keys: waterLevel (world height of the sea surface), waterThreshold [0.2] (height above the
// surface where the lift starts), waterDensity [0.125] (damping per unit of vertical speed),
// downForce [4] (force units pulling down while in the water).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class FLoatObjectScript : public engine::Behaviour {
  NAVAL_COMPONENT(FLoatObjectScript, engine::Behaviour)

 public:
  float waterLevel = 0;
  float waterThreshold = 0.2f;
  float waterDensity = 0.125f;
  float downForce = 4;
  float forceFactor = 0;        // 1 at the surface, 0 at waterThreshold above it, > 1 below
  engine::Vector3 floatForce;   // the force of the last step, world
  engine::Ref<engine::Rigidbody> objectRigidBody;  // found when created

  // The force at `height` for a body rising at `verticalSpeed` under gravity `g`; zero above the
  // threshold. Sets forceFactor and floatForce.
  engine::Vector3 Lift(float height, float verticalSpeed, engine::Vector3 g);

  void Awake() override;
  void FixedUpdate() override;
};
