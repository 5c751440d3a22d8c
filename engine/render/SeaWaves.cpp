/*
 * Computes the sea's height at a point and time by summing four sine waves.
 */
#include "engine/render/SeaWaves.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SeaWaves::Height(float x, float z, float time) const {
  constexpr float dirs[4][2] = {{0.8f, 0.6f}, {-0.45f, 0.89f}, {0.96f, -0.28f}, {-0.7f, -0.71f}};
  constexpr float scales[4] = {1.0f, 0.61f, 0.37f, 0.23f};
  // The floor of 0.5 keeps the division below away from zero.
  const float longest = std::max(length, 0.5f);
  float h = 0;
  for (int i = 0; i < 4; ++i) {
    const float k = 6.2831853f / (longest * scales[i]);
    // Deep-water wave speed: length 14 gives about 4.7 units per second.
    const float pace = std::sqrt(9.81f / k) * speed;
    h += scales[i] * std::sin(k * (dirs[i][0] * x + dirs[i][1] * z - pace * time) + static_cast<float>(i) * 1.7f);
  }
  // 2.21 is the sum of the four scales, so the result stays within plus or minus height.
  return h / 2.21f * height;
}

}  // namespace engine
