/*
 * Converts the frame's plain float arrays to the engine's math types, lets those do the
 * calculation and copies the result back, so the conventions for handedness and clip space stay in
 * engine/math alone.
 */
#include "engine/desktop/FrameMath.h"

#include <algorithm>
#include <iterator>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::frame_math {
namespace {
Vector3 ToVector3(const Float3& v) { return {v[0], v[1], v[2]}; }
}  // namespace

Float4x4 ToFloat4x4(const Matrix4x4& m) {
  Float4x4 out;
  std::copy(std::begin(m.m), std::end(m.m), out.begin());
  return out;
}

Matrix4x4 ToMatrix4x4(const Float4x4& m) {
  Matrix4x4 out;
  std::copy(m.begin(), m.end(), std::begin(out.m));
  return out;
}

Float4x4 Multiply(const Float4x4& a, const Float4x4& b) { return ToFloat4x4(ToMatrix4x4(a) * ToMatrix4x4(b)); }

Float4x4 Inverse(const Float4x4& m) { return ToFloat4x4(ToMatrix4x4(m).inverse()); }

Float4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
  return ToFloat4x4(Matrix4x4::Perspective(fovY, aspect, nearPlane, farPlane));
}

Float4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  return ToFloat4x4(Matrix4x4::Orthographic(left, right, bottom, top, nearPlane, farPlane));
}

Float4x4 LookAt(const Float3& eye, const Float3& target, const Float3& up) {
  const Vector3 from = ToVector3(eye);
  // LookRotation takes a direction, not a point, so the eye is subtracted from the target: an eye
  // at (0, 0, -5) looking at the origin gives (0, 0, 5), straight along +Z. `eye` and `target`
  // must differ, or no direction is left.
  return ToFloat4x4(Matrix4x4::View(from, Quaternion::LookRotation(ToVector3(target) - from, ToVector3(up))));
}

Float4x4 Placement(const Float3& position, float yawDegrees, const Float3& scale) {
  return ToFloat4x4(Matrix4x4::TRS(ToVector3(position), Quaternion::Euler(0, yawDegrees, 0), ToVector3(scale)));
}

}  // namespace engine::frame_math
