/*
 * Turns the camera about the world's up axis, moves it along its level heading and clamps its
 * height. The turn comes first, so the same update already moves along the new heading.
 */
#include "engine/desktop/FreeCameraDriver.h"

#include <algorithm>

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

NAVAL_REFLECT(FreeCameraDriver) {
  r.Field("speed", &FreeCameraDriver::speed)
      .Field("turnSpeed", &FreeCameraDriver::turnSpeed)
      .Field("climbSpeed", &FreeCameraDriver::climbSpeed)
      .Field("minHeight", &FreeCameraDriver::minHeight)
      .Field("maxHeight", &FreeCameraDriver::maxHeight);
}

void FreeCameraDriver::Update() {
  const float dt = Time::unscaledDeltaTime();
  Transform* t = transform();
  t->Rotate(Vector3::up(), Input::GetAxis("Horizontal") * turnSpeed * dt, Space::World);
  // Move along the heading only, so looking down does not dive the camera into the sea.
  Vector3 heading = t->forward();
  heading.y = 0;
  // Looking straight down leaves almost no level part, which must not be normalised.
  if (heading.sqrMagnitude() > 1e-6f) heading = heading.normalized();
  Vector3 p = t->position() + heading * (Input::GetAxis("Vertical") * speed * dt);
  const float climb = (Input::GetKey("E") ? 1.0f : 0.0f) - (Input::GetKey("Q") ? 1.0f : 0.0f);
  // std::clamp needs ordered bounds, so with minHeight 5 and maxHeight 3 the height stays at 5.
  p.y = std::clamp(p.y + climb * climbSpeed * dt, minHeight, std::max(minHeight, maxHeight));
  t->SetPosition(p);
}

}  // namespace engine
