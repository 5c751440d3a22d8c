#pragma once
// The robot's speeds (units per second) and turn rate, authored per robot.
#include "engine/core/TypeInfo.h"

struct ControllerStats {
  float moveSpeed = 0;
  float runSpeed = 0;
  float aimSpeed = 0;     // also while crouching
  float crouchSpeed = 0;  // kept with the stats; crouching moves at aimSpeed
  float rotateSpeed = 0;  // turn rate factor per second

  static void Reflect(engine::Reflector<ControllerStats>& r);
};
