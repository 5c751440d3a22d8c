#pragma once
// Runs the animators of the world once per frame, after Update and the routines (AfterUpdate):
// for each enabled animator on an active object, in the order they were enabled:
//   1. UpdateStates (game time, or real time for UpdateMode UnscaledTime);
//   2. OnAnimatorMove() on the enabled components of its object that override it;
//   3. OnAnimatorIK(0) on those that override it, then the IK goals move the bones.
// Animators register themselves when enabled; the system keeps only references.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

class AnimationSystem final : public WorldSystem {
 public:
  void AfterUpdate(float dt) override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int AnimatorCount() const;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
