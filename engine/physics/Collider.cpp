/*
 * Connects collider components to the physics world through record_, which is set only while a
 * collider is registered. Enabling registers it and disabling or destroying unregisters it; in
 * between, setters store a value and flag the record, and Describe() gives the current shape as
 * plain data for comparison. Queries such as bounds() read the record, not the authored fields, so
 * they can trail a setter.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/procedural/Primitives.h"

namespace engine {

NAVAL_REFLECT(Collider) {
  r.Field("isTrigger", &Collider::isTrigger_).Field("friction", &Collider::friction_).Field("bounciness", &Collider::bounciness_);
}
NAVAL_REFLECT(BoxCollider) { r.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_); }
NAVAL_REFLECT(SphereCollider) { r.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_); }
NAVAL_REFLECT(CapsuleCollider) {
  r.Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}
NAVAL_REFLECT(MeshCollider) { r.Field("primitive", &MeshCollider::primitive).Field("convex", &MeshCollider::convex); }
NAVAL_REFLECT(PlaneCollider) { r.Field("center", &PlaneCollider::center); }

namespace {
// Null when the world or its physics system is gone, so teardown can skip unregistering.
PhysicsWorld* System() { return World::HasCurrent() ? World::Current().FindSystem<PhysicsWorld>() : nullptr; }
}  // namespace

// Without a record there is nothing to flag: the value waits in its field. A body's compound
// depends on its members, so the body is flagged too.
void Collider::Changed() {
  if (!record_) return;
  record_->dirty = true;
  if (record_->body) record_->body->membersDirty = true;
}

void Collider::SetIsTrigger(bool on) {
  isTrigger_ = on;
  Changed();
}
void Collider::SetFriction(float f) {
  friction_ = f;
  Changed();
}
void Collider::SetBounciness(float b) {
  bounciness_ = b;
  Changed();
}
void BoxCollider::SetCenter(Vector3 local) {
  center_ = local;
  Changed();
}
void BoxCollider::SetSize(Vector3 local) {
  size_ = local;
  Changed();
}
void SphereCollider::SetCenter(Vector3 local) {
  center_ = local;
  Changed();
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  Changed();
}
void CapsuleCollider::SetCenter(Vector3 local) {
  center_ = local;
  Changed();
}
void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  Changed();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  Changed();
}
void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis;
  Changed();
}

// The derived part is already destroyed here, so Unregister must not call Describe() on this
// collider.
Collider::~Collider() {
  if (record_)
    if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Impl::Current().Register(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

// Also null while the collider is unregistered, even with a Rigidbody on the same object.
Rigidbody* Collider::attachedRigidbody() const { return record_ && record_->body ? record_->body->rb : nullptr; }

Bounds Collider::bounds() const {
  // With no record or shape yet, the result is a zero-size box at the object's position.
  Bounds out(transform()->position(), Vector3::zero());
  if (!record_ || !record_->shape.shape) return out;
  const detail::ColliderRecord& r = *record_;
  btTransform pose;
  if (r.object) {
    pose = r.object->getWorldTransform();
  } else {
    // A record with a shape but no object of its own must have a body.
    const detail::BodyRecord& b = *r.body;
    // Bullet poses a body at its center of mass, so shift back by com before applying the local
    // pose. Unrotated, a mass center at y = 5 with com y = 1 puts the body's origin at y = 4; a
    // local x of 2 then gives (2, 4, 0).
    pose = b.body->getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), detail::ToBt(-b.com)) * r.local;
  }
  btVector3 lo, hi;
  r.shape.shape->getAabb(pose, lo, hi);
  out.SetMinMax(detail::FromBt(lo), detail::FromBt(hi));
  return out;
}

detail::ShapeDesc BoxCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Box;
  d.center = center_;
  d.size = size_;
  return d;
}

detail::ShapeDesc SphereCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Sphere;
  d.center = center_;
  d.radius = radius_;
  return d;
}

detail::ShapeDesc CapsuleCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Capsule;
  d.center = center_;
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

const MeshData* MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (primitive.empty()) return nullptr;
  // The mesh is cached by name so that repeated calls return the same pointer; a new one each time
  // would make every ShapeDesc compare as different.
  if (primitive != primitiveName_) {
    // Stored before the lookup, so an unknown name logs once, not on each call, and yields null
    // until primitive changes.
    primitiveName_ = primitive;
    primitiveMesh_.reset();
    if (auto shape = PrimitiveShapeFromName(primitive)) {
      primitiveMesh_ = std::make_shared<const MeshData>(MakePrimitive(*shape));
    } else {
      Log::Error("MeshCollider on '" + name() + "': unknown primitive \"" + primitive +
                 "\" (Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
    }
  }
  return primitiveMesh_.get();
}

detail::ShapeDesc MeshCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = convex ? detail::ShapeDesc::ConvexMesh : detail::ShapeDesc::Mesh;
  d.mesh = mesh();
  return d;
}

// center is public and has no setter, so writing it doesn't call Changed(); the new value shows
// only in this description.
detail::ShapeDesc PlaneCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Plane;
  d.center = center;
  return d;
}

}  // namespace engine
