/*
 * Builds, combines and inverts 4x4 matrices held as flat arrays, with the element at a given row
 * and column stored at column * 4 + row. Points are column vectors, so in a product the right-hand
 * matrix acts first: projection times view takes a world point to clip space. The view and
 * projection builders share one convention, in which visible points have negative eye-space z, and
 * they have to be changed together. No function keeps state.
 */
#include "engine/desktop/FrameMath.h"

#include <cmath>
#include <numbers>

namespace engine::frame_math {
namespace {
// A zero vector is returned as it is, which avoids dividing by zero and filling the matrix with
// NaN.
Float3 Normalize(Float3 v) {
  const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return len > 0 ? Float3{v[0] / len, v[1] / len, v[2] / len} : v;
}
// Order matters: swapping the operands negates the result, which would mirror the axes LookAt
// builds.
Float3 Cross(const Float3& a, const Float3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const Float3& a, const Float3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

Float4x4 Multiply(const Float4x4& a, const Float4x4& b) {
  Float4x4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  return r;
}

Float4x4 Inverse(const Float4x4& m) {
  // Cofactor expansion (the classic MESA gluInvertMatrix layout, which is storage-order agnostic).
  Float4x4 inv;
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Reuses the cofactors just computed, so it has to run before `inv` is divided by the
  // determinant.
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0f) return kIdentity4x4;
  for (float& v : inv) v /= det;
  return inv;
}

Float4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 converts degrees to radians and halves the angle in one step: 90 degrees gives
  // tan(45°) = 1, so f is 1.
  const float f = 1.0f / std::tan(fovY * std::numbers::pi_v<float> / 360.0f);
  Float4x4 p{};
  p[0] = f / aspect;
  p[5] = f;
  // With p[14] this maps the near plane to -1 and the far plane to 1 after the divide by w. For
  // near 1 and far 3 they are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
  p[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
  // Puts -z into w, so the later divide shrinks things with distance.
  p[11] = -1;
  p[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  return p;
}

Float4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Float4x4 p{};
  p[0] = 2 / (right - left);
  p[5] = 2 / (top - bottom);
  // Negative because the eye looks along -Z. For near 0 and far 10, z = -10 gives 2 - 1 = 1.
  p[10] = -2 / (farPlane - nearPlane);
  p[12] = -(right + left) / (right - left);
  p[13] = -(top + bottom) / (top - bottom);
  p[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
  p[15] = 1;
  return p;
}

Float4x4 LookAt(const Float3& eye, const Float3& target, const Float3& up) {
  const Float3 f = Normalize({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
  // `up` must not be parallel to the view direction, or the cross product is zero and the view
  // matrix collapses.
  const Float3 r = Normalize(Cross(up, f));  // left-handed: right = up x forward
  // Already unit length, since f and r are perpendicular unit vectors.
  const Float3 u = Cross(f, r);
  Float4x4 v = kIdentity4x4;
  for (int i = 0; i < 3; ++i) {
    v[i * 4 + 0] = r[i];
    v[i * 4 + 1] = u[i];
    // Negating forward turns the left-handed world into an eye space where points ahead have
    // negative z.
    v[i * 4 + 2] = -f[i];
  }
  v[12] = -Dot(r, eye);
  v[13] = -Dot(u, eye);
  // An eye at (0, 0, -5) looking at the origin gets -5 here, so the origin lands five units ahead.
  v[14] = Dot(f, eye);
  return v;
}

Float4x4 Placement(const Float3& position, float yawDegrees, const Float3& scale) {
  const float a = yawDegrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
  // Left-handed yaw: +X turns towards -Z.
  Float4x4 m = kIdentity4x4;
  // Each column is multiplied by its own scale factor, so scaling acts along the object's own axes
  // before the turn.
  m[0] = c * scale[0];
  m[2] = -s * scale[0];
  m[5] = scale[1];
  m[8] = s * scale[2];
  m[10] = c * scale[2];
  m[12] = position[0];
  m[13] = position[1];
  m[14] = position[2];
  return m;
}

}  // namespace engine::frame_math
