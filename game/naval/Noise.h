#pragma once
// A smooth random signal in about -1..1: two-dimensional gradient noise sampled along a diagonal
// that advances with game time. Each Noise starts at its own random point.
#include "engine/math/Vector2.h"

class Noise {
 public:
  Noise() = default;
  // Starts at a random point of 0..1 x 0..1; `speed` is lattice units per game second.
  explicit Noise(float speed);

  // Advances by speed x the frame time and answers the sample there.
  float Next();

  engine::Vector2 seed;
  float speed = 0;
};
