/*
 * Turns height above the sea into a force on the body once per physics step. FixedUpdate passes
 * height and vertical speed to Lift, which leaves forceFactor and floatForce in the component.
 * FixedUpdate then reads forceFactor to decide whether the force is applied.
 */
#include "game/naval/FLoatObjectScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

NAVAL_REFLECT(FLoatObjectScript) {
  r.Field("waterLevel", &FLoatObjectScript::waterLevel)
      .Field("waterThreshold", &FLoatObjectScript::waterThreshold)
      .Field("waterDensity", &FLoatObjectScript::waterDensity)
      .Field("downForce", &FLoatObjectScript::downForce);
}

void FLoatObjectScript::Awake() { objectRigidBody = GetComponent<engine::Rigidbody>(); }

engine::Vector3 FLoatObjectScript::Lift(float height, float verticalSpeed, engine::Vector3 g) {
  // waterThreshold divides here, so it must stay above zero. With the defaults, 0.1 above the
  // surface gives 1 - 0.1 / 0.2 = 0.5.
  forceFactor = 1.0f - (height - waterLevel) / waterThreshold;
  if (forceFactor <= 0) {
    floatForce = engine::Vector3::zero();
    return floatForce;
  }
  // Rising weakens the lift and sinking strengthens it: at the surface, rising at 2 units/s, f = 1
  // - 2 * 0.125 = 0.75.
  const float f = forceFactor - verticalSpeed * waterDensity;
  floatForce = -g * f + engine::Vector3(0, -downForce, 0);
  return floatForce;
}

void FLoatObjectScript::FixedUpdate() {
  engine::Rigidbody* body = objectRigidBody.get();
  if (!body) return;
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 force = Lift(position.y, body->velocity().y, engine::Physics::gravity());
  if (forceFactor <= 0) return;
  body->AddForceAtPosition(force, position);
}
