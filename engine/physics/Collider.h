#pragma once
// The base of every collision shape. A collider belongs to the nearest Rigidbody on its object or
// its ancestors (the body's compound shape); without one it is static scenery. Its layer is its
// object's layer.
//
// Contacts are delivered after each physics step to every component on the collider's object and,
// when different, on its body's object, with the other collider: OnTriggerEnter/Stay/Exit when
// either side is a trigger (and at least one side has a body, kinematic ones included),
// OnCollisionEnter/Stay/Exit otherwise (at least one side a moving body). As in the mainstream
// engine, components hear them while their object is active, enabled or not. Per step: exits, then
// enters, then stays. Disabling, deactivating or destroying a collider delivers the exits of its
// current contacts there and then (a destroyed one at the end of the frame) to every side whose
// object is still active.
//
// Scene keys: isTrigger [false], friction [0.6], bounciness [0], and each shape's own.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;
struct MeshData;

namespace detail {
struct ColliderRecord;

// What a shape is, in its object's local frame before scale. The physics world compares it at every
// step to notice authored changes and rebuilds the shape when it differs.
struct ShapeDesc {
  enum Kind : int { Box, Sphere, Capsule, Mesh, ConvexMesh, Plane } kind = Box;
  Vector3 center;
  Vector3 size;         // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule, end to end
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  const MeshData* mesh = nullptr;
  bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Component {
  NAVAL_COMPONENT(Collider, Component)

 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }  // reports overlaps, never pushes
  void SetIsTrigger(bool on);
  float friction() const { return friction_; }  // 0 ice .. 1 rubber
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }  // 0 dead .. 1 fully elastic
  void SetBounciness(float b);

  // The body this collider moves with; null for scenery.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape as of the last physics step (or registration).
  Bounds bounds() const;

  virtual detail::ShapeDesc Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Tells the physics world that the shape or material was written.
  void Changed();

 private:
  friend struct PhysicsWorld::Impl;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  detail::ColliderRecord* record_ = nullptr;  // owned by the physics world while enabled
};

// A box of `size` around `center` (local units).
class BoxCollider final : public Collider {
  NAVAL_COMPONENT(BoxCollider, Collider)

 public:
  const Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  const Vector3 size() const { return size_; }  // each > 0
  void SetSize(Vector3 local);
  detail::ShapeDesc Describe() const override;

 private:
  friend struct PhysicsWorld::Impl;
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
  NAVAL_COMPONENT(SphereCollider, Collider)

 public:
  const Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  float radius() const { return radius_; }  // > 0; scaled by the largest axis of the object's scale
  void SetRadius(float r);
  detail::ShapeDesc Describe() const override;

 private:
  friend struct PhysicsWorld::Impl;
  Vector3 center_;
  float radius_ = 0.5f;
};

// A capsule along a local axis: `height` is end to end, including the two caps.
class CapsuleCollider final : public Collider {
  NAVAL_COMPONENT(CapsuleCollider, Collider)

 public:
  const Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  float radius() const { return radius_; }  // > 0
  void SetRadius(float r);
  float height() const { return height_; }  // >= 2 * radius, else the capsule is a sphere
  void SetHeight(float h);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int axis);
  detail::ShapeDesc Describe() const override;

 private:
  friend struct PhysicsWorld::Impl;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A triangle mesh. Non-convex meshes are scenery (or on kinematic bodies); a convex one (its hull)
// may sit on a moving body. Assign a new mesh to change the shape; edits in place are not noticed.
// Scene keys: primitive (a built-in shape name, "Cube", "Plane", ...), convex [false].
class MeshCollider final : public Collider {
  NAVAL_COMPONENT(MeshCollider, Collider)

 public:
  std::shared_ptr<const MeshData> sharedMesh;
  std::string primitive;  // used when sharedMesh is empty
  bool convex = false;
  // The mesh in use (sharedMesh, else the primitive's), null when there is none.
  const MeshData* mesh() const;
  detail::ShapeDesc Describe() const override;

 private:
  mutable std::shared_ptr<const MeshData> primitiveMesh_;
  mutable std::string primitiveName_;
};

// Endless flat ground through the object's position + center, facing the object's up. Scenery only.
class PlaneCollider final : public Collider {
  NAVAL_COMPONENT(PlaneCollider, Collider)

 public:
  Vector3 center;
  detail::ShapeDesc Describe() const override;
};

}  // namespace engine
