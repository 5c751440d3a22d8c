/*
 * Finds the cameras to use and converts points between world, viewport and screen space. Both
 * directions go through viewport space: HalfHeight and aspect() scale between world and viewport,
 * pixelRect() between viewport and screen. Nothing is cached, so each call reads the current
 * transform, fields and window size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace engine {

NAVAL_REFLECT(Camera) {
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect);
}

Camera* Camera::main() {
  // Asked for many times a frame: the search stops at the first tagged object with a working camera.
  Camera* found = nullptr;
  // Returning true ends the search; an object whose cameras are all disabled returns false, so the
  // next tagged one is tried.
  GameObject::FindWithTag("MainCamera", [&found](GameObject* go) {
    for (Camera* c : go->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) {
        found = c;
        return true;
      }
    return false;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Vector4 Camera::pixelRect() const {
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  // The far edges are clamped, not the size, so a rect hanging off the screen is cut. On an
  // 800x600 window, rect (0.5, 0, 1, 1) gives x1 = 1 and pixels (400, 0, 400, 600).
  float x1 = Mathf::Clamp01(rect.x + rect.z), y1 = Mathf::Clamp01(rect.y + rect.w);
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::pixelWidth() const { return pixelRect().z; }
float Camera::pixelHeight() const { return pixelRect().w; }
float Camera::aspect() const {
  Vector4 p = pixelRect();
  // A rect of no height gives 1 instead of a division by zero.
  return p.w > 0 ? p.z / p.w : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const { return Matrix4x4::View(transform()->position(), transform()->rotation()); }

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return Matrix4x4::Orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                   nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

// Half the view's height at one unit of depth (perspective) or in world units (orthographic).
namespace {
float HalfHeight(const Camera& c, float depth) {
  if (c.orthographic) return c.orthographicSize;
  // For example 60 degrees at depth 10 gives tan(30) * 10, about 5.77.
  return std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  float z = local.z;
  // A point in the camera's own plane has no image; keep the numbers finite.
  float depth = orthographic ? 1 : (std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z);
  // With a 90 degree view, aspect 1 and local (5, 0, 10), halfW is 10 and x = 0.5 + 5 / 20 = 0.75.
  // Behind the camera the negative depth flips the picture: z = -10 gives x = 0.25, so callers
  // must check the sign of z.
  float halfH = HalfHeight(*this, depth);
  float halfW = halfH * aspect();
  return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Undoes WorldToViewportPoint with the same half sizes; v.z must be the depth, since in
  // perspective it sets how wide the view is there.
  float halfH = HalfHeight(*this, v.z);
  float halfW = halfH * aspect();
  Vector3 local((v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Vector4 p = pixelRect();
  return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Vector4 p = pixelRect();
  return {p.z > 0 ? (s.x - p.x) / p.z : 0, p.w > 0 ? (s.y - p.y) / p.w : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays all run parallel to forward; perspective rays fan out from the camera's
  // position.
  Vector3 dir = orthographic ? transform()->forward() : onNear - transform()->position();
  return Ray(onNear, dir);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
