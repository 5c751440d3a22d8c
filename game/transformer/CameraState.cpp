/*
 * Lists the framing fields for reflection under the names that scene data uses, so renaming a key
 * here would detach the values already authored under it.
 */
#include "game/transformer/CameraState.h"

#include "engine/core/ReflectionImpl.h"

void CameraState::Reflect(engine::Reflector<CameraState>& r) {
  r.Field("id", &CameraState::id)
      .Field("minAngle", &CameraState::minAngle)
      .Field("maxAngle", &CameraState::maxAngle)
      .Field("useDefualtPosition", &CameraState::useDefualtPosition)
      .Field("pivotPosition", &CameraState::pivotPosition)
      .Field("useDefualtCameraZ", &CameraState::useDefualtCameraZ)
      .Field("cameraZ", &CameraState::cameraZ)
      .Field("useDefualtFov", &CameraState::useDefualtFov)
      .Field("cameraFov", &CameraState::cameraFov);
}
