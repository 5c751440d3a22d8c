#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Seedable pseudo-random numbers (xoshiro128**). One shared stream for game code; tests seed it
// to make runs repeatable.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Uniform in [min, max] for floats.
  static float Range(float min, float max);
  // Uniform in [min, max) for integers (min when max <= min).
  static int Range(int min, int max);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();

 private:
  static uint32_t Next();
};

}  // namespace engine
