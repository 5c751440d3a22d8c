#pragma once
// What a component hears about a touch between two solid colliders (OnCollisionEnter/Stay/Exit).
// Everything in it is valid for the duration of the callback only.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;             // world
  Vector3 normal;            // world, unit, pointing from the other collider toward this one
  float separation = 0;      // negative when penetrating, world units
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  // The other side.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for scenery
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Empty on exit.
  std::vector<ContactPoint> contacts;
  // Velocity of the other side relative to this one at the time of the step, units/s.
  Vector3 relativeVelocity;
  // Total impulse the solver applied at the contacts this step, N·s.
  Vector3 impulse;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
