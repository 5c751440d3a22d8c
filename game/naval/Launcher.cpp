/*
 * Update alternates between two states held in _targetReady: Acquire moves the marker and sets the
 * flag, and the next frame within reach Launch fires at it and clears the flag. Both use _bullseye
 * unchecked, relying on the test in Update.
 */
#include "game/naval/Launcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

NAVAL_REFLECT(Launcher) {
  r.Field("_bullseye", &Launcher::_bullseye)
      .Field("_targetRange", &Launcher::_targetRange)
      .Field("_angle", &Launcher::_angle)
      .Field("_targetReady", &Launcher::_targetReady);
}

float Launcher::LaunchSpeed(float distance, float angleDegrees, float g) {
  const float theta = angleDegrees * 0.017453292f;
  // The flat-ground range formula d = v * v * sin(2 * theta) / -g solved for v. With 20 units, 45
  // degrees and g = -9.81 it gives the root of 196.2, about 14. The angle must lie strictly
  // between 0 and 90 degrees, or the sine is zero or negative.
  return std::sqrt(-distance * g / std::sin(2 * theta));
}

void Launcher::Update() {
  engine::Transform* marker = _bullseye.get();
  if (!marker) return;
  if (Vector3::Distance(transform()->position(), marker->position()) >= kReach) return;
  if (_targetReady) {
    Launch();
  } else {
    Acquire();
  }
}

void Launcher::Launch() {
  engine::Transform* marker = _bullseye.get();
  engine::Transform* t = transform();
  const float d = Vector3::Distance(t->position(), marker->position());
  // Turning first makes local +Z point at the marker, so the local velocity below needs only an up
  // and a forward part.
  t->LookAt(marker->position());
  const float theta = _angle * 0.017453292f;
  const float v = LaunchSpeed(d, _angle, engine::Physics::gravity().y);
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->SetVelocity(t->TransformVector(Vector3(0, v * std::sin(theta), v * std::cos(theta))));
  _targetReady = false;
}

void Launcher::Acquire() {
  static constexpr Vector3 kPoints[9] = {{0, 0, 0}, {1, 0, 0},  {-1, 0, 0}, {0, 0, 1},  {0, 0, -1},
                                         {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};
  // The pick indexes kPoints, so the bounds must follow the table's size.
  const int pick = engine::Random::Range(0, 9);
  _bullseye->SetPosition(kPoints[pick] * _targetRange);
  _targetReady = true;
}
