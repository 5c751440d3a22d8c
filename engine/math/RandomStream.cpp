/*
 * Implements a generator whose state belongs to the object, so separate streams don't disturb each
 * other. Seed fills the state, Next advances it, and the other draws turn Next's 32 bits into
 * ranges, points and rotations. Adding or removing a draw shifts the results of those after it.
 */
#include "engine/math/RandomStream.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// k must be 1 to 31, as a shift by 32 is undefined; Next uses 7 and 11.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomStream::Seed(std::uint32_t seed) {
  // SplitMix32 spreads one seed over the four words of state.
  for (std::uint32_t& s : state_) {
    seed += 0x9E3779B9u;
    std::uint32_t z = seed;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    s = z ^ (z >> 16);
  }
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomStream::Next() {
  // The output is mixed from the state as it was before this step.
  std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

float RandomStream::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  std::uint32_t span = static_cast<std::uint32_t>(max - min);
  // The remainder runs from 0 to span - 1, so max is left out: Range(2, 5) has span 3 and gives 2,
  // 3 or 4.
  return min + static_cast<int>(Next() % span);
}

Vector3 RandomStream::onUnitSphere() {
  // Bands of equal height on a sphere have equal area, so an even z with an even angle covers the
  // surface without crowding the poles.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2 * Mathf::PI);
  float r = std::sqrt(1 - z * z);
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root keeps points from bunching at the
// centre.
Vector3 RandomStream::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 RandomStream::insideUnitCircle() {
  float a = Range(0.0f, 2 * Mathf::PI);
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quaternion RandomStream::rotation() {
  return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
