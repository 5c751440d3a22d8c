#include "game/naval/ShipSinking.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

NAVAL_REFLECT(ShipSinking) {
  r.Field("duration", &ShipSinking::duration)
      .Field("depth", &ShipSinking::depth)
      .Field("listAngle", &ShipSinking::listAngle)
      .Field("trimAngle", &ShipSinking::trimAngle);
}

ShipSinking::Pose ShipSinking::PoseAt(float elapsed, Pose start, float side) const {
  const float f = duration > 0 ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
  // She heels over early as the water comes in, then goes down faster and faster.
  const float heel = 1 - (1 - f) * (1 - f);
  const float settle = f * f;
  // Bow down about the hull's own x, the list about its own z.
  return {start.position - engine::Vector3(0, depth * settle, 0),
          start.rotation * engine::Quaternion::Euler(trimAngle * settle, 0, -side * listAngle * heel)};
}

void ShipSinking::FixedUpdate() {
  engine::Transform* t = transform();
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!started_) {
    started_ = true;
    start_ = {t->position(), t->rotation()};
    // She goes over on the side she already leans to.
    side_ = t->right().y > 0 ? -1.0f : 1.0f;
    // A wreck going under is no longer in anyone's way: hulls sail over it, shells fly through.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
      if (!c->isTrigger) c->SetEnabled(false);
    if (body) {
      body->isKinematic = true;
      body->velocity = engine::Vector3::zero();
      body->angularVelocity = engine::Vector3::zero();
    }
  }
  elapsed_ += engine::Time::deltaTime();
  const Pose pose = PoseAt(elapsed_, start_, side_);
  if (body) {
    body->MovePosition(pose.position);
    body->MoveRotation(pose.rotation);
  } else {
    t->SetPositionAndRotation(pose.position, pose.rotation);
  }
}
