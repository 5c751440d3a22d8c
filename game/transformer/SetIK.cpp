/*
 * Feeds hand targets to the animator during its IK pass. Awake looks for an animator on the same
 * object when the scene names none, and OnAnimatorIK passes the targets' current positions and
 * rotations on every call, so the hands follow moving targets.
 */
#include "game/transformer/SetIK.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Transform.h"

NAVAL_REFLECT(SetIK) {
  r.Field("animator", &SetIK::animator)
      .Field("ikActive", &SetIK::ikActive)
      .Field("rightHandObj", &SetIK::rightHandObj)
      .Field("leftHandObj", &SetIK::leftHandObj);
}

void SetIK::Awake() {
  if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

namespace {
void Hold(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform& target) {
  animator.SetIKPositionWeight(goal, 1);
  animator.SetIKRotationWeight(goal, 1);
  animator.SetIKPosition(goal, target.position());
  animator.SetIKRotation(goal, target.rotation());
}
}  // namespace

void SetIK::OnAnimatorIK(int /*layer*/) {
  if (!animator) return;
  if (!ikActive) {
    animator->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 0);
    animator->SetIKRotationWeight(engine::AvatarIKGoal::RightHand, 0);
    return;
  }
  // Each hand is optional: an empty target leaves that hand's weights as they were.
  if (rightHandObj) Hold(*animator, engine::AvatarIKGoal::RightHand, *rightHandObj);
  if (leftHandObj) Hold(*animator, engine::AvatarIKGoal::LeftHand, *leftHandObj);
}
