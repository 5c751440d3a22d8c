#pragma once
// A speed profile of the third-person controller ("Normal", "Aiming", ...).
#include <string>

#include "engine/core/TypeInfo.h"

struct CharStates {
  std::string stateId;
  float moveSpeed = 0;  // velocity added per physics step while moving, units/s
  float turnSpeed = 0;  // turn rate factor per second
  float jumpPower = 0;  // kept with the profile

  static void Reflect(engine::Reflector<CharStates>& r);
};
