/*
 * Drives the registered animators through one frame: states first, then the callbacks on their
 * objects, then IK. The callbacks run arbitrary game code, so references are checked again between
 * the steps instead of being trusted for the whole pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Registering twice has no effect, so an animator is not stepped twice in a frame.
void AnimationSystem::Register(Animator* animator) {
  for (const auto& a : animators_)
    if (a.get() == animator) return;
  animators_.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == animator; });
}

int AnimationSystem::AnimatorCount() const {
  return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return bool(a); }));
}

void AnimationSystem::AfterUpdate(float dt) {
  // Callbacks may enable, disable or destroy animators: walk a copy, check each one as it comes.
  std::vector<Ref<Animator>> list = animators_;
  // An animator enabled by a callback during this walk is not in the copy and gets its first
  // update next frame.
  for (const Ref<Animator>& ref : list) {
    Animator* animator = ref.get();
    if (!animator || !animator->isActiveAndEnabled()) continue;
    float step = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : dt;
    animator->UpdateStates(step);

    GameObject* go = animator->gameObject();
    auto callbacks = [&](uint32_t bit) {
      // Collected before the first call, since a callback may add or remove components while the
      // list is walked.
      std::vector<Ref<Component>> targets;
      for (const auto& c : go->components())
        if ((c->type().callbacks & bit) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
      return targets;
    };
    for (const Ref<Component>& c : callbacks(kAnimatorMove))
      if (Component* live = c.get(); live && live->isActiveAndEnabled()) live->OnAnimatorMove();
    // A move callback may have destroyed or disabled this animator.
    if (!ref || !animator->isActiveAndEnabled()) continue;
    for (const Ref<Component>& c : callbacks(kAnimatorIK))
      if (Component* live = c.get(); live && live->isActiveAndEnabled()) live->OnAnimatorIK(0);
    if (ref && animator->isActiveAndEnabled()) animator->ApplyIK();
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
