#pragma once
// The robot as its gun hold (AnimatorHook) reads it each frame: its animator, the frame's step,
// whether it aims and where. StatesManager is the one that answers, so the manager may add and
// drive its hook while the hook reads the robot through this alone.
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace MTP {

class AimState {
 public:
  virtual engine::Animator* BodyAnimator() const = 0;
  // Seconds of the frame being played.
  virtual float StepSeconds() const = 0;
  virtual bool IsAiming() const = 0;
  virtual engine::Vector3 AimPoint() const = 0;
  virtual void SetAimPoint(const engine::Vector3& point) = 0;

 protected:
  ~AimState() = default;
};

}  // namespace MTP
