#pragma once
// The robot's stride: swings its legs (and its arms while they hang free) in step with how fast it
// moves, read from its animator's "moveAmount", and paddles while the swimming controller plays.
// The animator puts the bones back to their rest pose each frame, so the swing is laid on top of
// it after the animation (and its IK) has run.
//
// Scene keys (defaults in brackets): strideRate [1.6] (steps per second at full stick), legSwing
// [32] and armSwing [22] (degrees at full stick).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class RobotGait : public engine::Behaviour {
  NAVAL_COMPONENT(RobotGait, engine::Behaviour)

 public:
  float strideRate = 1.6f;
  float legSwing = 32;
  float armSwing = 22;
  engine::Ref<engine::Animator> animator;  // default: the one on this object

  void LateUpdate() override;

 private:
  float phase_ = 0;  // radians
};
