#pragma once
// A chase camera behind a vehicle: stays `distance` behind and `height` above the target, swinging
// round with the target's heading and easing its height, and always looks at the target.
//
// Scene keys and defaults: "target" (a transform, none: the camera stays put), "distance": world
// units behind (8), "height": world units above (3), "rotationDamping": rate per second of turning
// after the target's heading (3), "heightDamping": rate per second (2), "lookAtHeight": the point looked
// at, above the target's origin (1).
// Runs in LateUpdate, after the vehicle has moved.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleFollowCamera final : public Behaviour {
  NAVAL_COMPONENT(VehicleFollowCamera, Behaviour)

 public:
  Ref<Transform> target;
  float distance = 8;
  float height = 3;
  float rotationDamping = 3;
  float heightDamping = 2;
  float lookAtHeight = 1;

  // Puts the camera at its resting place behind the target at once (after a target change).
  void SnapToTarget();
  void LateUpdate() override;
};

}  // namespace engine
