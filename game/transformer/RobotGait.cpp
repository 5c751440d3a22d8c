/*
 * Lays a procedural stride over the animated pose. LateUpdate advances one phase angle at a pace
 * taken from "moveAmount" and turns its sine into mirrored rotations for left and right. Swing
 * multiplies onto the current bone rotation, so the pose has to be reset between frames or the
 * angles would pile up.
 */
#include "game/transformer/RobotGait.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

NAVAL_REFLECT(RobotGait) {
  r.Field("strideRate", &RobotGait::strideRate)
      .Field("legSwing", &RobotGait::legSwing)
      .Field("armSwing", &RobotGait::armSwing)
      .Field("animator", &RobotGait::animator);
}

namespace {

void Swing(engine::Animator& a, engine::HumanBodyBones bone, float degrees) {
  if (engine::Transform* t = a.GetBoneTransform(bone))
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(degrees, 0, 0));
}

}  // namespace

void RobotGait::LateUpdate() {
  if (!animator) animator = GetComponent<engine::Animator>();
  engine::Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled() || !a->hasController()) return;
  using B = engine::HumanBodyBones;
  const bool swimming = a->GetCurrentAnimatorStateInfo(0).IsName("Swim");
  const float amount = engine::Mathf::Clamp01(a->GetFloat("moveAmount"));
  // Swimming adds a base of 0.6, so the paddling goes on at rest, while on land a zero amount
  // freezes the phase. At full stick and a strideRate of 1.6 the phase makes 1.6 turns a second on
  // land and 2.56 in water.
  phase_ += engine::Time::deltaTime() * strideRate * engine::Mathf::PI * 2 * (swimming ? 0.6f + amount : amount);
  if (phase_ > engine::Mathf::PI * 2) phase_ -= engine::Mathf::PI * 2;
  const float s = std::sin(phase_);
  if (swimming) {
    // Arms sweep overhead in turn, legs kick short and fast.
    Swing(*a, B::LeftUpperArm, -90 - 60 * s);
    Swing(*a, B::RightUpperArm, -90 + 60 * s);
    Swing(*a, B::LeftUpperLeg, 15 * std::sin(phase_ * 2));
    Swing(*a, B::RightUpperLeg, -15 * std::sin(phase_ * 2));
    return;
  }
  const float leg = legSwing * amount * s;
  Swing(*a, B::LeftUpperLeg, leg);
  Swing(*a, B::RightUpperLeg, -leg);
  // The knee bends only backwards, most while the leg swings through.
  Swing(*a, B::LeftLowerLeg, legSwing * amount * std::max(0.0f, -s));
  Swing(*a, B::RightLowerLeg, legSwing * amount * std::max(0.0f, s));
  // An arm that IK holds at half weight or more is left alone, so the stride does not pull the
  // hand off its target. Each arm swings with the opposite leg.
  if (a->GetIKPositionWeight(engine::AvatarIKGoal::RightHand) < 0.5f) Swing(*a, B::RightUpperArm, armSwing * amount * s);
  if (a->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand) < 0.5f) Swing(*a, B::LeftUpperArm, -armSwing * amount * s);
}
