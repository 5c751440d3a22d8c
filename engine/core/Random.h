#pragma once
// Random numbers for game code, drawn from the current World's seeded stream (World::random()),
// so a world started with the same seed and fed the same input plays the same game.
#include <cstdint>

#include "engine/math/RandomStream.h"

namespace engine {

class Random {
 public:
  // Restarts the current world's stream from `seed`.
  static void InitState(std::uint32_t seed);
  // Uniform in [min, max] for floats.
  static float Range(float min, float max);
  // Uniform in [min, max) for integers (min when max <= min).
  static int Range(int min, int max);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
};

}  // namespace engine
