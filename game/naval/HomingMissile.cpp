/*
 * Steers a physics body by overwriting its angular and linear velocity every step while both the
 * body and the target exist. Without either, the step leaves the motion untouched.
 */
#include "game/naval/HomingMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/ProjectileHits.h"

NAVAL_REFLECT(HomingMissile) {
  r.Field("target", &HomingMissile::target)
      .Field("speed", &HomingMissile::speed)
      .Field("rotateSpeed", &HomingMissile::rotateSpeed);
}

void HomingMissile::Start() { rb = GetComponent<engine::Rigidbody>(); }

void HomingMissile::FixedUpdate() {
  engine::Rigidbody* body = rb.get();
  engine::Transform* goal = target.get();
  if (!body || !goal) return;
  const engine::Vector3 u = (goal->position() - body->position()).normalized();
  // The cross product is the turn axis, its length the sine of the angle between forward and
  // target: 30 degrees off asks for 0.5 * 200 = 100, dead ahead for 0. The minus sign makes the
  // turn go toward the target.
  body->SetAngularVelocity(engine::Vector3::Cross(u, transform()->forward()) * -rotateSpeed);
  body->SetVelocity(transform()->up() * speed);
}

void HomingMissile::OnTriggerEnter(engine::Collider* other) {
  if (CanStrike(other)) engine::Destroy(gameObject());
}
