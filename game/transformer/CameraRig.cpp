#include "game/transformer/CameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using engine::Mathf::Clamp01;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Rate at which pivot, distance, field of view and yaw ease toward their targets, per second.
constexpr float kFramingRate = 5;
// Behind a wall the camera keeps the free distance divided by this, so it stays well clear of it.
constexpr float kWallPullIn = 1.5f;
// The side probes: how many points along the back ray (pivot included) and how far they feel.
constexpr int kProbePoints = 5;
constexpr float kProbeSpacing = 0.25f;  // of the wanted distance
constexpr float kSideRayLength = 1;     // world units
constexpr float kProbeBallSlack = 0.5f;  // world units the probes' bounding ball reaches beyond them
// A field of view below this is no usable framing; such a state gets kFallbackFov instead.
constexpr float kMinFov = 1;
constexpr float kFallbackFov = 2;
}  // namespace

NAVAL_REFLECT(CameraRig) {
  r.Field("holdCamera", &CameraRig::holdCamera)
      .Field("addDefualtAsNormal", &CameraRig::addDefualtAsNormal)
      .Field("target", &CameraRig::target)
      .Field("activeStateID", &CameraRig::activeStateID)
      .Field("moveSpeed", &CameraRig::moveSpeed)
      .Field("turnSpeed", &CameraRig::turnSpeed)
      .Field("turnSpeedController", &CameraRig::turnSpeedController)
      .Field("turnSmooth", &CameraRig::turnSmooth)
      .Field("isController", &CameraRig::isController)
      .Field("lockCursor", &CameraRig::lockCursor)
      .Field("pivot", &CameraRig::pivot)
      .Field("cameraTrans", &CameraRig::cameraTrans)
      .Field("ignoreLayers", &CameraRig::ignoreLayers)
      .Field("targetPosition", &CameraRig::targetPosition)
      .Field("targetPosOffset", &CameraRig::targetPosOffset)
      .Field("x", &CameraRig::x)
      .Field("y", &CameraRig::y)
      .Field("lookAngle", &CameraRig::lookAngle)
      .Field("tiltAngle", &CameraRig::tiltAngle)
      .Field("offsetY", &CameraRig::offsetY)
      .Field("offsetX", &CameraRig::offsetX)
      .Field("smoothX", &CameraRig::smoothX)
      .Field("smoothY", &CameraRig::smoothY)
      .Field("smoothXvelocity", &CameraRig::smoothXvelocity)
      .Field("smoothYvelocity", &CameraRig::smoothYvelocity)
      .Field("cameraStates", &CameraRig::cameraStates)
      .Field("activeState", &CameraRig::activeState)
      .Field("defualtState", &CameraRig::defualtState);
  r.Method("ChangeState", static_cast<void (CameraRig::*)(const std::string&)>(&CameraRig::ChangeState));
}

// ---- states ---------------------------------------------------------------------------------

void CameraRig::ChangeState(const std::string& id) {
  if (id == activeState.id) return;
  if (const CameraState* state = GetState(id)) {
    activeState = *state;
    activeStateID = state->id;
  }
}

const CameraState* CameraRig::GetState(const std::string& id) const {
  for (const CameraState& state : cameraStates)
    if (state.id == id) return &state;
  return nullptr;
}

engine::Camera* CameraRig::mainCamera() const { return camera_.get(); }

void CameraRig::SnapTo(Transform* newTarget) {
  target = newTarget;
  if (!newTarget) return;
  targetPosition = newTarget->position() + targetPosOffset;
  Transform* rig = transform();
  rig->SetPosition(targetPosition);
  Vector3 heading = newTarget->forward();
  heading.y = 0;
  if (heading.sqrMagnitude() > 0) lookAngle = std::atan2(heading.x, heading.z) * engine::Mathf::Rad2Deg;
  rig->SetRotation(Quaternion::Euler(0, lookAngle, 0));
}

// ---- set-up ---------------------------------------------------------------------------------

void CameraRig::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("There is No Camera Taged as Main Camera");
    return;
  }
  Transform* holder = camera->transform()->parent();
  Transform* pivotTrans = holder ? holder->parent() : nullptr;
  if (!pivotTrans) {
    // The steps move these two transforms; without them the rig would move the wrong objects.
    engine::Log::Error("Camera rig '" + gameObject()->name +
                       "': the main camera needs a camera holder and a pivot above it");
    return;
  }
  camera_ = camera;
  cameraTrans = holder;
  pivot = pivotTrans;

  defualtState = CameraState{};
  defualtState.id = "defualt";
  defualtState.minAngle = builtInMinAngle_;
  defualtState.maxAngle = builtInMaxAngle_;
  defualtState.cameraFov = camera->fieldOfView;
  defualtState.cameraZ = holder->localPosition().z;
  if (addDefualtAsNormal) {
    cameraStates.push_back(defualtState);
    cameraStates.back().id = "Normal";
  }
  activeState = defualtState;
  activeStateID = activeState.id;
  // Until a target is given the rig holds where it was placed, rather than drifting to the
  // world origin.
  if (!target) targetPosition = transform()->position();
  if (lockCursor) {
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::Cursor::visible = false;
  }
  ready_ = true;
  ChangeState(firstStateId_);
}

void CameraRig::OnDestroy() {
  if (lockCursor && ready_) {
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
  }
}

// ---- the physics step -----------------------------------------------------------------------

void CameraRig::FixedUpdate() {
  if (!ready_ || !pivot || !cameraTrans || !camera_) return;
  if (Transform* t = target.get()) targetPosition = t->position() + targetPosOffset;
  RunStep(engine::Time::fixedDeltaTime());
}

void CameraRig::RunStep(float dt) {
  FollowStep(dt);
  if (!holdCamera) LookStep(dt);
  FramingStep(dt);
}

void CameraRig::FollowStep(float dt) {
  Transform* rig = transform();
  Vector3 p = rig->position();
  rig->SetPosition(p + (targetPosition - p) * Clamp01(dt * moveSpeed));
}

bool CameraRig::ReadLookInput(float /*dt*/) {
  x = engine::Input::GetAxis("Mouse X") + offsetX;
  y = engine::Input::GetAxis("Mouse Y") + offsetY;
  return true;
}

void CameraRig::LookStep(float dt) {
  if (!ReadLookInput(dt)) return;
  const float s = isController ? turnSpeedController : turnSpeed;
  if (turnSmooth > 0) {
    smoothX = engine::Mathf::SmoothDamp(smoothX, x, smoothXvelocity, turnSmooth, dt);
    smoothY = engine::Mathf::SmoothDamp(smoothY, y, smoothYvelocity, turnSmooth, dt);
  } else {
    smoothX = x;
    smoothY = y;
  }

  // Wrap a full turn while keeping the remainder, so that the view does not jump back by the
  // overshoot once per revolution.
  lookAngle += s * smoothX;
  if (std::fabs(lookAngle) > 360) lookAngle = std::fmod(lookAngle, 360.0f);
  Transform* rig = transform();
  rig->SetRotation(Quaternion::Slerp(rig->rotation(), Quaternion::Euler(0, lookAngle, 0), dt * kFramingRate));

  // The active state's own limits; positive tilt looks down.
  tiltAngle -= s * smoothY;
  tiltAngle = engine::Mathf::Clamp(tiltAngle, -activeState.minAngle, activeState.maxAngle);
  pivot->SetLocalRotation(Quaternion::Euler(tiltAngle, 0, 0));
}

void CameraRig::FramingStep(float dt) {
  const float t = Clamp01(dt * kFramingRate);
  Transform* pivotTrans = pivot.get();
  Transform* holder = cameraTrans.get();

  Vector3 pivotGoal = activeState.PivotPosition(defualtState);
  pivotTrans->SetLocalPosition(pivotTrans->localPosition() + (pivotGoal - pivotTrans->localPosition()) * t);

  const float z = CollisionTest(activeState.CameraZ(defualtState));
  Vector3 holderPosition = holder->localPosition();
  holderPosition.z = engine::Mathf::Lerp(holderPosition.z, z, t);
  holder->SetLocalPosition(holderPosition);

  float fov = activeState.CameraFov(defualtState);
  if (fov < kMinFov) fov = kFallbackFov;
  camera_->fieldOfView = engine::Mathf::Lerp(camera_->fieldOfView, fov, t);
}

float CameraRig::CollisionTest(float wantedZ) const {
  const Vector3 from = pivot->position();
  const Vector3 back = -pivot->forward();
  const float d = std::fabs(wantedZ);

  // Trigger volumes (checkpoints, sensing zones) are not walls.
  constexpr auto kSolidOnly = engine::QueryTriggerInteraction::Ignore;
  // Every ray below lies inside this ball (with room to spare): when nothing solid is in it, as at
  // open sea, none of them can touch anything and the wanted distance stands without casting them.
  if (std::isfinite(d) &&
      !engine::Physics::CheckSphere(from + back * (d / 2), d / 2 + kSideRayLength + kProbeBallSlack, ignoreLayers, kSolidOnly))
    return wantedZ;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, back, hit, d, ignoreLayers, kSolidOnly))
    return -Vector3::Distance(from, hit.point) / kWallPullIn;

  // Feel sideways from points along the back ray: the farthest point with an obstacle beside it
  // decides, so the points are felt from the farthest in and the first one touched ends the search.
  const Transform* holder = cameraTrans.get();
  const Vector3 sides[4] = {holder->right(), -holder->right(), holder->up(), -holder->up()};
  for (int i = kProbePoints - 1; i >= 0; --i) {
    const float along = d * kProbeSpacing * static_cast<float>(i);
    const Vector3 probe = from + back * along;
    for (const Vector3& side : sides)
      if (engine::Physics::Raycast(probe, side, hit, kSideRayLength, ignoreLayers, kSolidOnly)) return -along / kWallPullIn;
  }
  return wantedZ;
}
