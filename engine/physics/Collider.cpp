#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/procedural/Primitives.h"

namespace engine {

NAVAL_REFLECT(Collider) {
  r.Field("isTrigger", &Collider::isTrigger).Field("friction", &Collider::friction).Field("bounciness", &Collider::bounciness);
}
NAVAL_REFLECT(BoxCollider) { r.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size); }
NAVAL_REFLECT(SphereCollider) { r.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius); }
NAVAL_REFLECT(CapsuleCollider) {
  r.Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}
NAVAL_REFLECT(MeshCollider) { r.Field("primitive", &MeshCollider::primitive).Field("convex", &MeshCollider::convex); }
NAVAL_REFLECT(PlaneCollider) { r.Field("center", &PlaneCollider::center); }

namespace {
PhysicsWorld* System() { return World::HasCurrent() ? World::Current().FindSystem<PhysicsWorld>() : nullptr; }
}  // namespace

Collider::~Collider() {
  if (record_)
    if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Impl::Current().Register(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const { return record_ && record_->body ? record_->body->rb : nullptr; }

Bounds Collider::bounds() const {
  Bounds out(transform()->position(), Vector3::zero());
  if (!record_ || !record_->shape.shape) return out;
  const detail::ColliderRecord& r = *record_;
  btTransform pose;
  if (r.object) {
    pose = r.object->getWorldTransform();
  } else {
    const detail::BodyRecord& b = *r.body;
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
  d.center = center;
  d.size = size;
  return d;
}

detail::ShapeDesc SphereCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

detail::ShapeDesc CapsuleCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

const MeshData* MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (primitive.empty()) return nullptr;
  if (primitive != primitiveName_) {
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

detail::ShapeDesc PlaneCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeDesc::Plane;
  d.center = center;
  return d;
}

}  // namespace engine
