/*
 * Blends a set of transforms between two authored local poses, driven by the animator's current
 * state and not by a timer of its own. LateUpdate turns the state's progress into an amount from
 * ship to robot, Pose eases it and writes the parts, and the figure is then sampled at the
 * matching moment. No progress is stored between frames.
 */
#include "game/transformer/TransformationModel.h"

#include "engine/anim/Animator.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ModelAnimation.h"

void PartPose::Reflect(engine::Reflector<PartPose>& r) {
  r.Field("position", &PartPose::position).Field("rotation", &PartPose::rotation).Field("scale", &PartPose::scale);
}

void TransformingPart::Reflect(engine::Reflector<TransformingPart>& r) {
  r.Field("part", &TransformingPart::part).Field("ship", &TransformingPart::ship).Field("robot", &TransformingPart::robot);
}

NAVAL_REFLECT(TransformationModel) {
  r.Field("animator", &TransformationModel::animator)
      .Field("parts", &TransformationModel::parts)
      .Field("figure", &TransformationModel::figure);
}

void TransformationModel::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void TransformationModel::Pose(float shipToRobot) {
  // Ease in and out, so the pieces start and settle gently.
  const float t = engine::Mathf::Clamp01(shipToRobot);
  // With t = 0.25 this gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5; the slope is zero at both
  // ends.
  const float s = t * t * (3 - 2 * t);
  for (const TransformingPart& p : parts) {
    engine::Transform* part = p.part.get();
    if (!part) continue;
    part->SetLocalPosition(engine::Vector3::Lerp(p.ship.position, p.robot.position, s));
    part->SetLocalRotation(engine::Quaternion::Slerp(engine::Quaternion::Euler(p.ship.rotation),
                                                    engine::Quaternion::Euler(p.robot.rotation), s));
    part->SetLocalScale(engine::Vector3::Lerp(p.ship.scale, p.robot.scale, s));
  }
}

void TransformationModel::LateUpdate() {
  const engine::Animator* a = animator.get();
  if (!a || !a->hasController()) return;
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  const bool toRobot = state.IsName("ShipToRobot");
  if (!toRobot && !state.IsName("RobotToShip")) return;
  // The way back runs the same blend in reverse: 0.25 into RobotToShip poses the parts at 0.75. A
  // time past 1 makes this negative, which Pose clamps to the ship end.
  Pose(toRobot ? state.normalizedTime : 1 - state.normalizedTime);
  // The figure's clip of the same name, stretched over the state's length.
  if (engine::ModelAnimation* f = figure.get(); f && f->model)
    if (const engine::ModelClip* clip = f->model->FindClip(toRobot ? "ShipToRobot" : "RobotToShip")) {
      f->Stop();
      // Unlike the parts, the figure has a clip for each direction, so its time runs forward both
      // ways.
      f->Sample(clip->name, engine::Mathf::Clamp01(state.normalizedTime) * clip->length);
    }
}
