#pragma once
// The robot's state flags, set by its input handler and its state manager.
#include "engine/core/TypeInfo.h"

namespace MTP {

struct ControllerStates {
  bool onGround = false;
  bool isShooting = false;
  bool isAiming = false;
  bool isCrouching = false;
  bool isRunning = false;
  bool isDead = false;     // ends both ticks for good
  bool isOnWater = false;  // swimming at the surface
  bool isUnderwater = false;

  static void Reflect(engine::Reflector<ControllerStates>& r);
};

}  // namespace MTP
