/*
 * Provides the arithmetic and geometry of three floats as small functions that take and return
 * vectors by value. Compound assignments and the higher-level helpers are built on the plain
 * operators, so a change to those reaches them all. Helpers that divide by a length test it first
 * and fall back to zero, the input or the target.
 */
#pragma once
#include <cmath>

namespace engine {

// A point or direction in world units. Left-handed, y up, z forward, as the game's scenes are
// authored.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Does not test s: zero gives infinities or NaN, so normalized and MoveTowards check the length
  // before dividing.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  // Compares components exactly, with no tolerance; a vector holding NaN is not equal even to
  // itself.
  constexpr bool operator==(const Vector3&) const = default;
  // There is no range check: every index other than 0 and 1 selects z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when only comparing lengths; compare it with a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Anything no longer than 1e-5 becomes zero, so callers can't count on a unit vector coming
    // back.
    return m > 1e-5f ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the arguments flips the sign. Here right() crossed with up() gives forward().
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Linear blend with t clamped to 0..1.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returns the target itself when it is within reach, so repeated calls arrive exactly and
    // don't overshoot. The zero test protects the division below when maxDelta is negative.
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float max) {
    float m = v.magnitude();
    // Shortens without turning: (3, 4, 0) with max 2.5 is scaled by 0.5 to (1.5, 2, 0). Shorter
    // vectors pass unchanged.
    return m > max && m > 0 ? v * (max / m) : v;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float d = Dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) on (2, 0,
    // 0) gives 2 * 6 / 4, so (3, 0, 0). An axis shorter than 1e-6 gives zero.
    return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
  }
  // With a near-zero normal the projection is zero and v comes back whole.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // normal must be unit length, as nothing divides by it here. (1, -1, 0) off up() has a dot
  // product of -1 and becomes (1, 1, 0).
  static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2 * Dot(dir, normal)); }
  // Unsigned angle between two directions, degrees.
  static float Angle(Vector3 from, Vector3 to);
  // Signed angle from `from` to `to` around `axis`, degrees.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // When one component is NaN, fmin returns the other number, so the NaN does not spread; Max
  // behaves likewise.
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  // Critically damped spring toward `target`; `velocity` carries state between calls.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = INFINITY);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
