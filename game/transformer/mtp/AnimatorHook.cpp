/*
 * Holds and aims a gun through a pivot at the shoulder, hand targets beneath it and eased IK
 * weights. Init creates the pivot and the right-hand target, so it has to run before EquipWeapon,
 * which places both hands' targets for the weapon. OnAnimatorMove then carries the pivot along and
 * turns it, and OnAnimatorIK draws head and hands toward the results. A recoil begun by RecoilAnim
 * is played by Tick, which moves only the right-hand target.
 */
#include "game/transformer/mtp/AnimatorHook.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/transformer/mtp/RunTimeWeapons.h"
#include "game/transformer/mtp/Weapon.h"
#include "game/transformer/mtp/WeaponHook.h"

NAVAL_REFLECT_NAMED(MTP::AnimatorHook, "MTP.AnimatorHook", MTP_AnimatorHook) {
  r.Field("disable_o_hand", &MTP::AnimatorHook::disable_o_hand)
      .Field("disable_m_hand", &MTP::AnimatorHook::disable_m_hand);
}

namespace MTP {

using engine::Quaternion;
using engine::Vector3;

void AnimatorHook::Init(AimState* st) {
  states = st;
  anim = st ? st->BodyAnimator() : nullptr;

  engine::GameObject* pivot = engine::GameObject::Create("Aim Pivot");
  pivot->transform()->SetParent(transform(), false);
  aimPivot = pivot->transform();
  engine::GameObject* right = engine::GameObject::Create("Right Hand Target");
  right->transform()->SetParent(pivot->transform(), false);
  rh_target = right->transform();

  if (engine::Animator* a = anim.get()) shoulder = a->GetBoneTransform(engine::HumanBodyBones::RightShoulder);
  // Until a real aim point is set, the robot aims one unit ahead at a height of 1.4.
  if (st) st->SetAimPoint(transform()->position() + transform()->forward() + Vector3::up() * 1.4f);
}

void AnimatorHook::EquipWeapon(const std::shared_ptr<RunTimeWeapons>& rw) {
  if (!rw) return;
  const Weapon* w = rw->weaponActual.get();
  if (WeaponHook* hook = rw->wHook.get()) lh_target = hook->leftHandIk.get();
  if (engine::Transform* left = lh_target.get(); left && w) {
    // Under the pivot the left hand's offset is in the same space as the right's, so both turn
    // with the aim.
    left->SetParent(aimPivot.get(), true);
    left->SetLocalPosition(w->o_h_IK.pos);
    left->SetLocalEulerAngles(w->o_h_IK.rot);
  }
  if (engine::Transform* right = rh_target.get(); right && w) {
    right->SetLocalPosition(w->m_h_IK.pos);
    right->SetLocalEulerAngles(w->m_h_IK.rot);
  }
  curWeapon = rw;
}

void AnimatorHook::OnAnimatorMove() {
  // The body is moved by its rigid body alone; only the aim pivot follows the animated shoulder.
  engine::Transform* pivot = aimPivot.get();
  const AimState* st = states.get();
  if (!pivot || !st) return;
  if (engine::Transform* s = shoulder.get()) pivot->SetPosition(s->position());
  const Vector3 toAim = st->AimPoint() - pivot->position();
  if (toAim.magnitude() < 1e-5f) return;
  // Each step closes a share of the remaining angle: 0.02 s gives 0.3 of it, so the gun trails a
  // fast-moving aim point slightly.
  pivot->SetRotation(Quaternion::Slerp(pivot->rotation(), Quaternion::LookRotation(toAim), st->StepSeconds() * 15));
}

void AnimatorHook::OnAnimatorIK(int /*layer*/) {
  engine::Animator* a = anim.get();
  const AimState* st = states.get();
  engine::Transform* pivot = aimPivot.get();
  if (!a || !st || !pivot) return;
  const float t = st->StepSeconds();
  const bool aiming = st->IsAiming();
  const float angle = Vector3::Angle(transform()->forward(), st->AimPoint() - pivot->position());

  b_weight = aiming ? 1.0f : 0.3f;
  // The look-at lets go at 80 degrees but the right hand only beyond 90, so at 85 the head turns
  // back while the gun stays up. The look-at also eases at a third of the hands' rate.
  l_weight = engine::Mathf::Lerp(l_weight, angle < 80 ? 1.0f : 0.0f, t * 3);
  o_h_weight = engine::Mathf::Lerp(o_h_weight, aiming && !disable_o_hand ? 1.0f : 0.0f, t * 9);
  m_h_weight = engine::Mathf::Lerp(m_h_weight, disable_m_hand || !aiming || angle > 90 ? 0.0f : 1.0f, t * 9);

  a->SetLookAtWeight(l_weight, b_weight, 1, 1, 1);
  a->SetLookAtPosition(st->AimPoint());
  if (engine::Transform* left = lh_target.get()) {
    a->SetIKPosition(engine::AvatarIKGoal::LeftHand, left->position());
    a->SetIKRotation(engine::AvatarIKGoal::LeftHand, left->rotation());
    a->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, o_h_weight);
    a->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, o_h_weight);
  }
  if (engine::Transform* right = rh_target.get()) {
    a->SetIKPosition(engine::AvatarIKGoal::RightHand, right->position());
    a->SetIKRotation(engine::AvatarIKGoal::RightHand, right->rotation());
    a->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, m_h_weight);
    a->SetIKRotationWeight(engine::AvatarIKGoal::RightHand, m_h_weight);
  }
}

void AnimatorHook::RecoilAnim() {
  // A shot during a recoil does not restart it; the running one plays to its end.
  if (recoilInit) return;
  const Weapon* w = curWeapon ? curWeapon->weaponActual.get() : nullptr;
  if (!w) return;
  // The base comes from the weapon's data and not from the target's present place, so repeated
  // recoils cannot add up to a drift.
  basePosition = w->m_h_IK.pos;
  baseRotation = w->m_h_IK.rot;
  recoilT = 0;
  offsetPosition = Vector3::zero();
  recoilInit = true;
}

void AnimatorHook::Tick() {
  if (!recoilInit) return;
  const Weapon* w = curWeapon ? curWeapon->weaponActual.get() : nullptr;
  const AimState* st = states.get();
  if (!w || !st) {
    recoilInit = false;
    return;
  }
  // recoilSpeed is the curve time at which the recoil ends, so a larger value lasts longer: at 1
  // it takes 0.2 s.
  recoilT += st->StepSeconds() * 5;
  if (recoilT > w->recoilSpeed) {
    recoilT = w->recoilSpeed;
    recoilInit = false;  // this frame still applies the end of the curves
  }
  offsetPosition = Vector3(0, 0, w->recoilZ.Evaluate(recoilT));
  // The curve's value is a fraction of a right angle: 0.1 tips the hand target by 9 degrees about
  // its X axis.
  offsetRotation = Vector3(90 * w->recoilY.Evaluate(recoilT), 0, 0);
  if (engine::Transform* right = rh_target.get()) {
    right->SetLocalPosition(basePosition + offsetPosition);
    right->SetLocalEulerAngles(baseRotation + offsetRotation);
  }
}

}  // namespace MTP
