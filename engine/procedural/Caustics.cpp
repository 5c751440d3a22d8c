#include "engine/procedural/Caustics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<ImageData> MakeCausticsFrames(int size, int frames) {
  size = std::clamp(size, 8, 1024);
  frames = std::max(frames, 1);
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  // Whole wave numbers keep the pattern tileable; whole time multipliers make the sequence loop.
  struct Wave {
    float kx, ky, speed, warp;
  };
  constexpr Wave kWaves[] = {{3, 1, 1, 0.9f}, {-1, 4, -1, 0.7f}, {2, -3, 2, 0.8f}, {5, 2, -1, 0.5f}};
  std::vector<ImageData> out(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    ImageData& img = out[static_cast<std::size_t>(f)];
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float t = static_cast<float>(f) / static_cast<float>(frames);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        // Warp the domain by the first waves, then measure how close the sum is to a crest line.
        const float wu = u + 0.08f * std::sin(kTwoPi * (2 * v + t)), wv = v + 0.08f * std::sin(kTwoPi * (2 * u - t));
        float sum = 0.0f;
        for (const Wave& w : kWaves) sum += w.warp * std::sin(kTwoPi * (w.kx * wu + w.ky * wv + w.speed * t));
        const float ridge = 1.0f - std::min(1.0f, std::abs(sum) / 1.2f);
        const float bright = std::pow(ridge, 5.0f);
        const auto level = static_cast<std::uint8_t>(std::clamp(bright * 255.0f, 0.0f, 255.0f));
        std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = level;
      }
    }
  }
  return out;
}

}  // namespace engine
