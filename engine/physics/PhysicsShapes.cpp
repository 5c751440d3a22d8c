// Building Bullet shapes from the colliders' authored values, and the mass properties of bodies.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/procedural/MeshData.h"

namespace engine {

using namespace detail;

namespace {

// Streaming drops trailing zeros: 0.5 reads "0.5" in an error line, where std::to_string would
// give "0.500000".
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string Vec(Vector3 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }
// NaN already fails the comparison; the isfinite test is there for infinity, which would pass it.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// Everything is built in a local BuiltShape and moved into `c.shape` at the end, so a refusal
// leaves an empty shape, never half of one. Either outcome releases the previous shape while a
// Bullet object may still point at it, so a collider in the simulation must go through Detach
// first, as RebuildIfChanged does. Attach may follow only on true.
bool PhysicsWorld::Impl::BuildShape(ColliderRecord& c, const ShapeDesc& d, Vector3 scale) {
  const Collider* col = c.collider;
  auto refuse = [&](const std::string& what) {
    Log::Error(col->type().name + " on '" + col->name() + "': " + what + "; the collider is ignored");
    c.shape = {};
    return false;
  };
  if (!d.center.IsFinite()) return refuse("center is not a finite vector");
  if (!scale.IsFinite() || scale.x == 0 || scale.y == 0 || scale.z == 0)
    return refuse("the object's scale " + Vec(scale) + " has a zero or non-finite axis");
  // Sizes ignore mirroring: a scale of -2 gives the same box as 2. The sign still counts for the
  // centre offset, which is worked out with the pose.
  const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  BuiltShape out;
  switch (d.kind) {
    case ShapeDesc::Box: {
      if (!Positive(d.size.x) || !Positive(d.size.y) || !Positive(d.size.z))
        return refuse("size must be positive on every axis, got " + Vec(d.size));
      Vector3 half = Vector3::Scale(d.size, s) * 0.5f;
      // Bullet keeps the margin inside the box; thin boxes need a thinner one to keep their size.
      float margin = std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z}));
      // The key's first number tells the kinds apart (0 box, 1 sphere, 2 capsule), so equal sizes
      // of different kinds never share an entry.
      out.shape = SharedShape({0, half.x, half.y, half.z, margin}, [&] {
        auto* box = new btBoxShape(ToBt(half));
        box->setMargin(margin);
        return box;
      });
      out.volume = 8 * half.x * half.y * half.z;
      break;
    }
    case ShapeDesc::Sphere: {
      if (!Positive(d.radius)) return refuse("radius must be a positive number, got " + Num(d.radius));
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5.
      float r = d.radius * std::max({s.x, s.y, s.z});
      out.shape = SharedShape({1, r}, [&] { return new btSphereShape(r); });
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ShapeDesc::Capsule: {
      if (!Positive(d.radius)) return refuse("radius must be a positive number, got " + Num(d.radius));
      if (!std::isfinite(d.height)) return refuse("height is not a finite number");
      if (d.direction < 0 || d.direction > 2)
        return refuse("direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(d.direction));
      int a = d.direction;
      // The modulo picks the two axes across the capsule: for direction 1 they are 2 and 0, that
      // is z and x.
      float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      float r = d.radius * across;
      // The authored height includes both caps, while Bullet wants only the part between their
      // centres: height 2 with radius 0.5 leaves 1. A height below the diameter clamps to 0, which
      // makes a sphere.
      float straight = std::max(0.0f, d.height * s[a] - 2 * r);
      out.shape = SharedShape({2, static_cast<float>(a), r, straight}, [&]() -> btCollisionShape* {
        if (a == 0) return new btCapsuleShapeX(r, straight);
        if (a == 1) return new btCapsuleShape(r, straight);
        return new btCapsuleShapeZ(r, straight);
      });
      out.volume = kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ShapeDesc::Mesh:
    case ShapeDesc::ConvexMesh: {
      if (!d.mesh) return refuse("it has no mesh");
      if (!d.mesh->IsValid() || d.mesh->TriangleCount() == 0) return refuse("its mesh is empty or malformed");
      const MeshData& m = *d.mesh;
      out.vertices.resize(m.positions.size());
      // Scale is baked into the vertices because the Bullet pose carries none; positions are flat
      // x, y, z triples, so i % 3 is the axis.
      for (size_t i = 0; i < m.positions.size(); ++i) out.vertices[i] = m.positions[i] * s[static_cast<int>(i % 3)];
      Vector3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo;
      for (size_t i = 0; i + 2 < out.vertices.size(); i += 3) {
        Vector3 p{out.vertices[i], out.vertices[i + 1], out.vertices[i + 2]};
        // Tested after scaling, so a finite vertex that overflows when scaled is refused too.
        if (!p.IsFinite()) return refuse("its mesh has a vertex that is not finite");
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
      }
      if (d.kind == ShapeDesc::ConvexMesh) {
        auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(m.VertexCount()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        Vector3 e = hi - lo;
        // The bounding box stands in for the hull's true volume. It serves as a weight among the
        // body's colliders, and a perfectly flat mesh gets 0.
        out.volume = e.x * e.y * e.z;
        out.shape = std::move(hull);  // a hull of its own: meshes are not shared
        // The hull shape has copied its points; the triangle mesh below reads our arrays in place
        // and must keep them.
        out.vertices.clear();
      } else {
        out.indices.assign(m.indices.begin(), m.indices.end());
        // Bullet keeps raw pointers into these vectors. Moving `out` into the record hands over
        // their heap buffers, so the pointers stay valid, but resizing either vector later would
        // break them.
        out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m.TriangleCount()), out.indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(m.VertexCount()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        out.shape = std::make_shared<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
      }
      break;
    }
    case ShapeDesc::Plane:
      // The plane passes through the shape's own origin facing local +y; the object's rotation
      // tilts it, and its volume stays 0.
      out.shape = std::make_shared<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
  }
  c.shape = std::move(out);
  return true;
}

// The map holds weak pointers, so a shape dies with its last collider. Keys match on exact floats:
// sizes that differ by one bit get separate shapes.
std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::SharedShape(const std::vector<float>& key,
                                                                 const std::function<btCollisionShape*()>& make) {
  auto& slot = sharedShapes[key];
  if (auto shape = slot.lock()) return shape;
  std::shared_ptr<btCollisionShape> shape(make());
  slot = shape;
  // Sweeping only after the map has grown keeps the cost per call low: the first sweep comes at 17
  // entries, and if 10 survive, the next at 37.
  if (sharedShapes.size() > 2 * sharedShapesSwept + 16) {
    std::erase_if(sharedShapes, [](const auto& e) { return e.second.expired(); });
    sharedShapesSwept = sharedShapes.size();
  }
  return shape;
}

// Relies on each solid's `local` being current and on `children` matching the compound's order.
// The object stays where it is; only the Bullet frame moves to the new centre of mass.
void PhysicsWorld::Impl::UpdateMass(BodyRecord& b) {
  b.massDirty = false;
  Rigidbody* rb = b.rb;
  btRigidBody& body = *b.body;
  // Where the object is now, before the centre of mass (and so the Bullet frame) moves.
  btTransform object = body.getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));

  float volume = 0;
  Vector3 weighted;
  // Volume-weighted mean of the shape origins: volumes 1 at x = 0 and 3 at x = 4 put the centre at
  // x = 3.
  for (const ColliderRecord* c : b.solids) {
    volume += c->shape.volume;
    weighted += FromBt(c->local.getOrigin()) * c->shape.volume;
  }
  Vector3 com;
  // A custom centre that is not finite is passed over in favour of the automatic one.
  if (rb->customCenterOfMass_ && rb->centerOfMass_.IsFinite()) com = rb->centerOfMass_;
  else if (volume > 0) com = weighted / volume;
  b.com = com;

  btTransform shift(btQuaternion::getIdentity(), ToBt(-com));
  // `local` stays relative to the object, so repeated calls do not add up shifts. The false puts
  // off the bounds update, done once after the loop.
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
    b.compound->updateChildTransform(i, shift * b.children[static_cast<size_t>(i)]->local, false);
  }
  b.compound->recalculateLocalAabb();
  // One collider centred on the centre of mass (the usual case) needs no compound around it,
  // which saves a level in every ray test and contact.
  btCollisionShape* shape = b.compound.get();
  if (b.solids.size() == 1 && b.compound->getChildTransform(0) == btTransform::getIdentity())
    shape = b.compound->getChildShape(0);
  if (body.getCollisionShape() != shape) {
    body.setCollisionShape(shape);
    // Cached pairs hold collision algorithms picked for the old shape type, so they are dropped
    // and made anew.
    if (body.getBroadphaseHandle()) world.getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher);
  }

  // Inertia about the centre of mass: each child's own, turned into the body frame and moved by the
  // parallel-axis rule; Bullet keeps only the diagonal.
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const ColliderRecord* c : b.solids) {
    // Mass is split by volume: 10 over volumes 1 and 3 gives 2.5 and 7.5. With no volume at all,
    // the split is even.
    float share = volume > 0 ? b.mass * c->shape.volume / volume : b.mass / static_cast<float>(b.solids.size());
    btVector3 own;
    c->shape.shape->calculateLocalInertia(share, own);
    btMatrix3x3 rot(c->local.getRotation());
    btMatrix3x3 diag(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
    btMatrix3x3 part = rot * diag * rot.transpose();
    btVector3 d = c->local.getOrigin() - ToBt(com);
    btScalar dd = d.dot(d);
    // For share 3 and d = (2, 0, 0) this adds 0 about x and 12 about y and z.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) part[r][k] += share * ((r == k ? dd : 0) - d[r] * d[k]);
    inertia = btMatrix3x3(inertia[0][0] + part[0][0], inertia[0][1] + part[0][1], inertia[0][2] + part[0][2],
                          inertia[1][0] + part[1][0], inertia[1][1] + part[1][1], inertia[1][2] + part[1][2],
                          inertia[2][0] + part[2][0], inertia[2][1] + part[2][1], inertia[2][2] + part[2][2]);
  }
  // Without solids, unit inertia lets torques still turn the body; Bullet takes zero inertia as
  // unable to rotate.
  btVector3 principal = b.solids.empty() ? btVector3(1, 1, 1) : btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
  if (b.kinematic) {
    // Infinite mass for the solver, but Bullet must not take it for static scenery: static bodies
    // are put to sleep and get no kinematic velocity.
    body.setMassProps(0, btVector3(0, 0, 0));
    // Must follow setMassProps, which sets this flag whenever the mass is zero.
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    body.setMassProps(b.mass, principal);
  }
  body.updateInertiaTensor();
  // Object at x = 10 and centre moved from 0 to 3: the Bullet frame goes to 13, the object stays
  // at 10.
  body.setCenterOfMassTransform(object * btTransform(btQuaternion::getIdentity(), ToBt(com)));

  if (b.ccd != CollisionDetectionMode::Discrete && !b.solids.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = (hi - lo) * 0.5f;
    // The thinnest half extent sets how far a step may go before Bullet sweeps: a 0.2 thick plate
    // gives about 0.1. The floor keeps it above zero, which would switch sweeping off.
    float r = std::max(0.01f, std::min({e.x(), e.y(), e.z()}));
    body.setCcdMotionThreshold(r);
    body.setCcdSweptSphereRadius(r * 0.9f);
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
  if (body.getBroadphaseHandle()) world.updateSingleAabb(&body);
}

// The masks are unions over the solids, so a set bit means at least one of them has, or may touch,
// that layer. A body without solids gets 0 in both.
void PhysicsWorld::Impl::RefreshTag(BodyRecord& b) {
  b.tag.layerBits = 0;
  b.tag.collidesWith = 0;
  for (const ColliderRecord* c : b.solids) {
    b.tag.layerBits |= 1u << c->layer;
    b.tag.collidesWith |= matrix[c->layer];
  }
  b.tag.dynamic = !b.kinematic;
  b.tag.single = b.solids.size() == 1 ? b.solids[0]->collider : nullptr;
  // Attach keeps triangle meshes out of the compound, so a body's single collider is never one.
  b.tag.singleIsMesh = false;
  StampProxy(*b.body, b.tag);
}

void PhysicsWorld::Impl::RefreshTag(ColliderRecord& c) {
  c.tag.layerBits = 1u << c.layer;
  c.tag.collidesWith = matrix[c.layer];
  c.tag.single = c.collider;
  c.tag.singleIsMesh = c.desc.kind == ShapeDesc::Mesh;
  // During Attach the object has no broadphase proxy yet and this does nothing; the group is then
  // passed when it is added.
  if (c.object) StampProxy(*c.object, c.tag);
}

void PhysicsWorld::Impl::PurgePairs() {
  // The broadphase asks the filter only when boxes start to overlap, so every object is put in
  // anew: pairs now refused go, pairs now allowed are found at the next step.
  for (auto& b : bodies) {
    if (!b) continue;
    // The tag comes first, because ReAdd takes the new broadphase group from it.
    RefreshTag(*b);
    ReAdd(*b);
  }
  for (auto& c : colliders) {
    // Colliders inside a compound have no object of their own; re-adding their body covered them.
    if (!c || !c->object) continue;
    RefreshTag(*c);
    world.removeCollisionObject(c->object.get());
    world.addCollisionObject(c->object.get(), ProxyGroup(c->tag), -1);
  }
}

}  // namespace engine
