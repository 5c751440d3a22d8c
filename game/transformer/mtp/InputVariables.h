#pragma once
// This step's movement values of the robot, worked out from the sticks and the camera.
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"

namespace MTP {

struct InputVariables {
  float horizontal = 0;
  float vertical = 0;
  float moveAmount = 0;            // 0..1: how hard the stick is pushed
  engine::Vector3 moveDirection;   // flat, camera-relative, unit (zero without input)
  engine::Vector3 rotateDirection; // where the body turns to face
  engine::Vector3 aimPosition;     // world point the arms aim at

  static void Reflect(engine::Reflector<InputVariables>& r);
};

}  // namespace MTP
