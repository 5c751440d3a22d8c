#pragma once
// The engine's matrices (engine/math) in a RenderFrame's column-major arrays: the demo scene, the
// renderer, the benchmark and tests build their cameras with these. World is left-handed (+X right,
// +Y up, +Z forward); eye space follows OpenGL (the eye looks along -Z).
#include "engine/desktop/RenderFrame.h"
#include "engine/math/Matrix4x4.h"

namespace engine::frame_math {

// Both store element (row, col) at [col * 4 + row]: a plain copy either way.
Float4x4 ToFloat4x4(const Matrix4x4& m);
Matrix4x4 ToMatrix4x4(const Float4x4& m);

Float4x4 Multiply(const Float4x4& a, const Float4x4& b);  // a * b
// General inverse; a singular matrix gives the identity.
Float4x4 Inverse(const Float4x4& m);
// fovY in degrees, aspect width / height, near and far in world units (OpenGL clip space).
Float4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
// Box projection (OpenGL clip space): the light's view of a shadowed square.
Float4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
// World -> eye for an eye at `eye` looking at `target`.
Float4x4 LookAt(const Float3& eye, const Float3& target, const Float3& up = {0, 1, 0});
// Translation, then rotation about Y (degrees, clockwise seen from above as in a left-handed world),
// then scale: the model matrix of a placed object.
Float4x4 Placement(const Float3& position, float yawDegrees = 0, const Float3& scale = {1, 1, 1});

}  // namespace engine::frame_math
