#pragma once
// The intro film "Submarine.mp4", full screen on black; any touch, click or key cancels it.
// Needs a VideoPlayer on the same object (with "playOnAwake" off: the film starts here).
#include "engine/core/Behaviour.h"

class Movie : public engine::Behaviour {
  NAVAL_COMPONENT(Movie, engine::Behaviour)

 public:
  static constexpr const char* kClip = "Submarine.mp4";

  void Start() override;
  void Update() override;
};
