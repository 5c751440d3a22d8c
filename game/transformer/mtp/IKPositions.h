#pragma once
// A hand pose relative to the robot's aim pivot: where a hand goes to hold a gun.
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"

namespace MTP {

struct IKPositions {
  engine::Vector3 pos;  // local position under the aim pivot
  engine::Vector3 rot;  // local Euler angles, degrees

  static void Reflect(engine::Reflector<IKPositions>& r);
};

}  // namespace MTP
