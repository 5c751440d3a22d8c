#include "game/naval/Rotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

NAVAL_REFLECT(Rotation) {}

void Rotation::Update() {
  if (!_rotate) return;
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::Vector3 v = body->velocity();
  // A body at rest has no direction to face; it keeps its heading.
  if (v.magnitude() < 1e-4f) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(v, engine::Vector3::up()));
}

void Rotation::OnCollisionEnter(const engine::Collision&) { _rotate = false; }

void Rotation::OnCollisionExit(const engine::Collision&) { _rotate = true; }
