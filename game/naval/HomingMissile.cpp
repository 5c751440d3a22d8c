#include "game/naval/HomingMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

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
  body->SetAngularVelocity(engine::Vector3::Cross(u, transform()->forward()) * -rotateSpeed);
  // It flies along the axis it steers: pushed along any other axis it would orbit the target.
  body->SetVelocity(transform()->forward() * speed);
}

void HomingMissile::OnTriggerEnter(engine::Collider* other) {
  // Only something solid ends the flight. It dives at a hull that floats at the waterline, so it
  // skims the sea surface on the way in; a warhead riding with it keeps its own rule for the sea.
  if (other && !other->isTrigger()) engine::Destroy(gameObject());
}
