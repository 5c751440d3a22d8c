#pragma once
// A view into the world: projection settings and the conversions between world, viewport and screen
// points. The camera looks along its transform's forward (+Z) with its up (+Y) up.
//
// Spaces: screen points are pixels of the window (engine/platform/Screen.h) with the origin at the
// bottom-left corner, y up; viewport points are 0..1 over the camera's rect, (0, 0) bottom-left. In
// both, z is the depth in world units along the camera's forward (negative: behind the camera).
//
// Scene keys and defaults:
//   "fieldOfView": vertical, degrees (60)   "nearClipPlane" (0.3), "farClipPlane" (1000): world units
//   "orthographic" (false), "orthographicSize": half the view height, world units (5)
//   "cullingMask": layers drawn (everything)   "depth": draw order, higher on top (0)
//   "clearFlags": 1 skybox, 2 solid colour, 3 depth only, 4 nothing (1)   "backgroundColor"
//   "rect": [x, y, w, h] part of the screen, 0..1 ([0, 0, 1, 1])
//
// Backend: the renderer reads worldToCameraMatrix() and projectionMatrix() (OpenGL conventions, as
// Matrix4x4::View and Matrix4x4::Perspective make them), pixelRect(), clearFlags, backgroundColor,
// cullingMask and depth, and draws the colour grading of a ColorCorrectionCurves on the same object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
  NAVAL_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  LayerMask cullingMask = LayerMask::Everything();
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  Vector4 rect{0, 0, 1, 1};

  // The first enabled camera on an active object tagged "MainCamera" (none when there is no such).
  static Camera* main();
  // Every enabled camera on an active object, by depth (lowest first).
  static std::vector<Camera*> allCameras();

  // Size of the part of the screen it draws, pixels; aspect = width / height.
  Vector4 pixelRect() const;  // x, y, width, height
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, unit direction.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
