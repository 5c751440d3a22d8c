/*
 * Extends the shared rig with a smooth-follow mode, fog that depends on height, and per-world
 * access to the current camera. Each physics step takes one of two paths: smooth follow, which
 * ignores look input and leaves the fog as it was, or the normal rig step followed by the fog
 * switch.
 */
#include "game/transformer/CameraManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// The camera of the current World.
const engine::PerWorld<engine::Ref<CameraManager>> recorded;
constexpr float kTurnRate = 5;  // smooth-follow heading easing, per second
}  // namespace

NAVAL_REFLECT(CameraManager) {
  r.Field("isSmoothFollow", &CameraManager::isSmoothFollow)
      .Field("cameraTransform", &CameraManager::cameraTransform)
      .Field("underWaterValue", &CameraManager::underWaterValue);
}

CameraManager* CameraManager::singelton() {
  if (CameraManager* c = recorded.get().get()) return c;
  return engine::FindObjectOfType<CameraManager>();
}

void CameraManager::Awake() { recorded = this; }

void CameraManager::ChangeState(const std::string& id, bool doSmoothCam) {
  // The mode changes even when the id is unknown or already active, cases in which the base
  // ChangeState does nothing.
  isSmoothFollow = doSmoothCam;
  ChangeState(id);
}

void CameraManager::ChangeState(const std::string& id, bool doSmoothCam, bool iscontroller) {
  isSmoothFollow = doSmoothCam;
  isController = iscontroller;
  ChangeState(id);
}

void CameraManager::RunStep(float dt) {
  if (isSmoothFollow) {
    SmoothFollowStep(dt);
    return;
  }
  CameraRig::RunStep(dt);
  FogSwitch();
}

void CameraManager::SmoothFollowStep(float dt) {
  Transform* rig = transform();
  Transform* followed = target.get();
  FramingStep(dt);
  // Written after FramingStep and outside LookStep, so tiltAngle keeps its value for the return to
  // normal mode.
  pivot->SetLocalRotation(Quaternion::Euler(kSmoothFollowTilt, 0, 0));
  if (!followed) {
    // Nothing to sit on or turn with: hold at the last known point.
    rig->SetPosition(targetPosition);
    return;
  }
  Vector3 flat = followed->forward();
  flat.y = 0;
  flat = flat.normalized();
  // A zero vector gives LookRotation no heading to work with.
  if (flat.sqrMagnitude() == 0) flat = Vector3::forward();  // the target points straight up or down
  rig->SetPosition(followed->position());
  // Position is taken at once, but heading eases: a step of 0.02 s turns the rig by 0.02 * 5 = 0.1
  // of the remaining angle.
  rig->SetRotation(Quaternion::Slerp(rig->rotation(), Quaternion::LookRotation(flat), dt * kTurnRate));
}

void CameraManager::FogSwitch() {
  const Transform* measured = cameraTransform.get();
  if (!measured && mainCamera()) measured = mainCamera()->transform();
  if (!measured) return;
  // A hard switch without easing: at the default water line of 4, height 3.9 gives the dense fog
  // and exactly 4 the thin one.
  engine::RenderSettings::fogDensity =
      measured->position().y < underWaterValue ? kFogDensityBelow : kFogDensityAbove;
}
