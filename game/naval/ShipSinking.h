#pragma once
// A dead hull going down: over its last seconds afloat it lists to one side, dips its bow and
// settles below the sea, so the player sees the ship founder before it is gone. Added by the hull
// when it dies; it takes the body off the waves (kinematic, its solid colliders off, so nothing
// runs into the wreck) and poses it every physics step.
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ShipSinking : public engine::Behaviour {
  NAVAL_COMPONENT(ShipSinking, engine::Behaviour)

 public:
  float duration = 5;    // s to the bottom of the dive (the hull's time from death to removal)
  float depth = 6;       // units the hull settles by
  float listAngle = 40;  // degrees of roll at the end
  float trimAngle = 8;   // degrees bow down at the end

  // The pose `elapsed` seconds into the sinking of a hull that died at `start` (position and
  // rotation), listing to `side` (+1 starboard, -1 port).
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  Pose PoseAt(float elapsed, Pose start, float side) const;

  void FixedUpdate() override;

 private:
  bool started_ = false;
  float elapsed_ = 0;
  float side_ = 1;
  Pose start_;
};
