#pragma once
// One framing of the follow camera, selected by id: tilt limits, pivot offset, camera distance and
// field of view. Each of the three framing values can defer to the rig's built-in state instead.
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"

struct CameraState {
  std::string id;                    // the name callers select it by (exact, case-sensitive)
  float minAngle = 0;                // degrees; the tilt's lower clamp is -minAngle
  float maxAngle = 0;                // degrees; the tilt's upper clamp
  bool useDefualtPosition = false;   // take pivotPosition from the built-in state
  engine::Vector3 pivotPosition;     // the pivot's target local position
  bool useDefualtCameraZ = false;    // take cameraZ from the built-in state
  float cameraZ = 0;                 // the camera holder's target local Z (negative: behind the pivot)
  bool useDefualtFov = false;        // take cameraFov from the built-in state
  float cameraFov = 0;               // target vertical field of view, degrees

  // The framing values of this state, each resolved against `builtIn` by its flag.
  engine::Vector3 PivotPosition(const CameraState& builtIn) const {
    return useDefualtPosition ? builtIn.pivotPosition : pivotPosition;
  }
  float CameraZ(const CameraState& builtIn) const { return useDefualtCameraZ ? builtIn.cameraZ : cameraZ; }
  float CameraFov(const CameraState& builtIn) const { return useDefualtFov ? builtIn.cameraFov : cameraFov; }

  static void Reflect(engine::Reflector<CameraState>& r);
};
