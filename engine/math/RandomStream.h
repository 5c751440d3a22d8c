#pragma once
// A seeded stream of pseudo-random numbers (xoshiro128**). Every World owns one, so the same seed
// gives the same game; game code draws from the current world's through engine::Random.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomStream {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x5EA5EA5Eu;
  RandomStream() { Seed(kDefaultSeed); }
  explicit RandomStream(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed);
  // Uniform in [min, max] for floats.
  float Range(float min, float max);
  // Uniform in [min, max) for integers (min when max <= min).
  int Range(int min, int max);
  float value();  // [0, 1]
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  Quaternion rotation();

  std::uint32_t Next();
  const std::uint32_t* words() const { return state_; }  // for state hashes

 private:
  std::uint32_t state_[4] = {};
};

}  // namespace engine
