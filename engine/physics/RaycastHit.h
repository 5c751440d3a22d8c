#pragma once
// One hit of a ray or sphere cast. The pointers are for immediate use.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;         // world
  Vector3 normal;        // world, unit, facing the ray
  float distance = 0;    // from the ray's origin along its direction, world units
  Collider* collider = nullptr;
  int triangleIndex = -1;  // for mesh colliders, else -1

  Rigidbody* rigidbody() const;
  Transform* transform() const;    // the body's transform when there is a body, else the collider's
  GameObject* gameObject() const;  // the collider's object
};

}  // namespace engine
