/*
 * Places a camera behind its target. Follow does the work for both the eased LateUpdate and the
 * immediate SnapToTarget, which differ only in the blend factors. No separate state is kept: each
 * step starts from the camera's own transform.
 */
#include "engine/render/VehicleFollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

NAVAL_REFLECT(VehicleFollowCamera) {
  r.Field("target", &VehicleFollowCamera::target)
      .Field("distance", &VehicleFollowCamera::distance)
      .Field("height", &VehicleFollowCamera::height)
      .Field("rotationDamping", &VehicleFollowCamera::rotationDamping)
      .Field("heightDamping", &VehicleFollowCamera::heightDamping)
      .Field("lookAtHeight", &VehicleFollowCamera::lookAtHeight);
  r.Method("SnapToTarget", &VehicleFollowCamera::SnapToTarget);
}

namespace {
void Follow(VehicleFollowCamera& cam, float turnFactor, float heightFactor) {
  Transform* target = cam.target.get();
  if (!target) return;
  Transform* self = cam.transform();
  // LerpAngle takes the short way round, so 350 to 10 degrees turns through 20.
  float yaw = Mathf::LerpAngle(self->eulerAngles().y, target->eulerAngles().y, turnFactor);
  float y = Mathf::Lerp(self->position().y, target->position().y + cam.height, heightFactor);
  Vector3 pos = target->position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * cam.distance;
  // Replaces the target's height with the eased one, keeping vertical easing independent of the
  // turn.
  pos.y = y;
  self->SetPosition(pos);
  self->LookAt(target->position() + Vector3::up() * cam.lookAtHeight);
}
}  // namespace

// A factor of 1 goes the whole way.
void VehicleFollowCamera::SnapToTarget() { Follow(*this, 1, 1); }

void VehicleFollowCamera::LateUpdate() {
  float dt = Time::deltaTime();
  // Rate times frame time is the share of the gap closed: 3 at 1/60 s closes 5%.
  Follow(*this, rotationDamping * dt, heightDamping * dt);
}

}  // namespace engine
