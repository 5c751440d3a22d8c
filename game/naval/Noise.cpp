/*
 * Each call of Next moves the sample point on, so two calls in a frame advance it twice; a noise
 * value of 0.75 becomes 0.5.
 */
#include "game/naval/Noise.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

Noise::Noise(float speed_) : speed(speed_) {
  seed.x = engine::Random::value();
  seed.y = engine::Random::value();
}

float Noise::Next() {
  const float step = speed * engine::Time::deltaTime();
  seed.x += step;
  seed.y += step;
  return 2 * engine::Mathf::PerlinNoise(seed.x, seed.y) - 1;
}
