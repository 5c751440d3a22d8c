/*
 * Answers ray, sphere sweep and sphere overlap queries against the current world's Bullet scene,
 * and changes its global collision settings. A query checks its input, calls SyncFresh, then runs
 * a Bullet test with a callback that filters and collects. Filtering has two stages:
 * QueryFilter::Object rejects whole objects by their broadphase proxy, then QueryFilter::Part
 * finds the collider that was hit and checks its own layer and trigger flag. Bullet gives cast
 * distances as fractions of the tested segment, so the length used to build that segment must also
 * be the one that turns them back into world units.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

using namespace detail;
using Impl = PhysicsWorld::Impl;

namespace {

Impl& Sim() { return Impl::Current(); }

std::string Vec(Vector3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// The user pointer is an untyped void*, so this cast holds only while objects in the Bullet world
// store an ObjectTag there, or null.
const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// `impl` must be set before a test runs, as Part reads it without a check; MakeFilter fills all
// three fields.
struct QueryFilter {
  const Impl* impl = nullptr;
  LayerMask mask;
  bool triggers = true;

  // Most candidates are decided by the proxy's group (the layers it holds, see ProxyGroup) without
  // reading the object behind them.
  bool Object(const btBroadphaseProxy* proxy) const {
    // A body's group can hold several layers, so passing here is not final. With parts on layers 0
    // and 3 the group is 1 | 8 = 9: a mask of 8 lets the object through, and Part later refuses a
    // hit on the layer 0 part.
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask.value)) return false;
    if (triggers) return true;
    const ObjectTag* t = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return t && !t->trigger;
  }
  // Null tells the caller to pass over the hit: no tag, no collider for the index, a layer outside
  // the mask, or a trigger while triggers are off. An object with one collider resolves whatever
  // the index is, but a body with several solids needs a valid child index, so -1 gives null
  // there.
  ColliderRecord* Part(const btCollisionObject* o, int childIndex) const {
    const ObjectTag* t = TagOf(o);
    ColliderRecord* c = t ? impl->ChildCollider(*t, childIndex) : nullptr;
    return c && mask.Contains(c->layer) && (triggers || !c->trigger) ? c : nullptr;
  }
};

QueryFilter MakeFilter(const Impl& impl, LayerMask mask, QueryTriggerInteraction q) {
  bool triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && impl.queriesHitTriggers);
  return {&impl, mask, triggers};
}

// Child index of a compound hit (Bullet reports it as the triangle index of the compound's part).
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet drops hits beyond m_closestHitFraction, which starts at 1. Closest mode lowers it with
// each accepted hit, say from 1 to 0.6 to 0.25, so the last hit stored in `best` is the nearest.
// All mode leaves it at 1, so that colliders farther along the ray are still reported.
struct RayHits : btCollisionWorld::RayResultCallback {
  struct Hit {
    Collider* collider;
    uint64_t serial;  // for a stable order among equal distances
    btScalar fraction;
    btVector3 normal;
    int triangle;
  };
  QueryFilter filter;
  bool all = false;
  Hit best{};  // the nearest so far (closest mode), kept inline: a ray should not allocate
  bool any = false;
  std::vector<Hit> hits;  // every hit (all mode)

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int index = ChildIndex(r.m_localShapeInfo);
    Hit hit{};
    const ObjectTag* t = TagOf(r.m_collisionObject);
    // This shortcut skips the Part lookup and leaves `serial` at 0. All mode cannot take it,
    // because RaycastAll breaks ties by serial.
    if (t->single && !all) {
      // One collider behind the object, already accepted by needsCollision.
      hit.collider = t->single;
      // The index names a triangle just for a mesh; elsewhere it may be a compound's child number,
      // so other shapes report -1.
      hit.triangle = t->singleIsMesh ? index : -1;
    } else {
      ColliderRecord* c = filter.Part(r.m_collisionObject, index);
      if (!c) return m_closestHitFraction;  // not this one: keep looking
      hit.collider = c->collider;
      hit.serial = c->serial;
      hit.triangle = c->desc.kind == ShapeDesc::Mesh ? index : -1;
    }
    // A local normal needs the object's rotation but not its position, hence the basis alone.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.fraction = r.m_hitFraction;
    // Normalizing a near-zero vector would divide by almost nothing, so such a normal is kept as
    // it is.
    hit.normal = n.fuzzyZero() ? n : n.normalized();
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    best = hit;
    any = true;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Checks the ray and works out how far Bullet needs to look: no further than the scene reaches,
// which keeps the hit fraction precise for rays of infinite length.
bool PrepareRay(const char* what, Vector3 origin, Vector3& direction, float& length) {
  // The squared limit of 1e-12 refuses directions shorter than 1e-6, which cannot be normalized
  // reliably. On success `direction` is made unit length in place, and callers rely on that when
  // they multiply it by a distance.
  if (!origin.IsFinite() || !direction.IsFinite() || direction.sqrMagnitude() < 1e-12f) {
    Log::Error(std::string("Physics.") + what + ": the ray needs a finite origin and a non-zero finite direction, got " +
               Vec(origin) + " and " + Vec(direction));
    return false;
  }
  // NaN has to be caught before the comparison below, since NaN <= 0 is false and would let it
  // through. Infinity is accepted here and cut down by SceneReach.
  if (std::isnan(length)) {
    Log::Error(std::string("Physics.") + what + ": maxDistance is not a number");
    return false;
  }
  if (length <= 0) return false;
  direction = direction.normalized();
  return true;
}

// No point of a box is farther from the origin than its farthest corner, so a ray of that length
// crosses the whole scene. For bounds of -50 to 50 on each axis and a ray from the centre, the
// corner is about 86.6 away, and an infinite ray becomes about 87.6 long.
float SceneReach(const Impl& impl, Vector3 origin, float length) {
  if (length <= 1000) return length;  // short rays are precise as they are
  btVector3 lo, hi;
  impl.broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of `i` choose the high or low side per axis: i = 5 (binary 101) gives
    // hi.x, lo.y, hi.z.
    Vector3 corner{(i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z()};
    reach = std::max(reach, (corner - origin).magnitude());
  }
  constexpr float kLongest = 1e5f;  // endless planes reach everywhere
  return std::min({length, reach + 1, kLongest});
}

// `length` must be the length that was cast, not the caller's maxDistance, and `direction` must be
// unit. A fraction of 0.25 over a cast of 40 gives a distance of 10.
RaycastHit MakeHit(const RayHits::Hit& h, Vector3 origin, Vector3 direction, float length) {
  RaycastHit out;
  out.distance = h.fraction * length;
  out.point = origin + direction * out.distance;
  out.normal = FromBt(h.normal);
  out.collider = h.collider;
  out.triangleIndex = h.triangle;
  return out;
}

bool CastRay(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction q) {
  if (!PrepareRay("Raycast", origin, direction, maxDistance)) return false;
  Impl& impl = Sim();
  // The sync comes before SceneReach, which reads the broadphase bounds, so that the length is
  // worked out from the same scene the ray is tested against.
  impl.SyncFresh();
  float length = SceneReach(impl, origin, maxDistance);
  RayHits cb;
  cb.filter = MakeFilter(impl, mask, q);
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
  impl.world.rayTest(from, to, cb);
  if (!cb.any) return false;
  // `hit` is written on success alone; after a miss the caller's struct keeps its old contents.
  if (hit) *hit = MakeHit(cb.best, origin, direction, length);
  return true;
}

}  // namespace

// ---- settings -------------------------------------------------------------------------------

Vector3 Physics::gravity() { return Sim().gravity; }
void Physics::SetGravity(Vector3 g) { World::Current().GetSystem<PhysicsWorld>().SetGravity(g); }
bool Physics::queriesHitTriggers() { return Sim().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Sim().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The range check must come before the shifts below, as shifting a 32-bit value by 32 or more,
  // or by a negative count, is undefined.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  Impl& impl = Sim();
  uint32_t a = 1u << layerA, b = 1u << layerB;
  // The matrix is symmetric, so both rows change together. Ignoring layers 3 and 5 clears bit 5
  // (32) in row 3 and bit 3 (8) in row 5.
  uint32_t rowA = ignore ? impl.matrix[layerA] & ~b : impl.matrix[layerA] | b;
  uint32_t rowB = ignore ? impl.matrix[layerB] & ~a : impl.matrix[layerB] | a;
  if (rowA == impl.matrix[layerA] && rowB == impl.matrix[layerB]) return;
  impl.matrix[layerA] = rowA;
  impl.matrix[layerB] = rowB;
  // Bullet asks its pair filter when a pair forms, not on every step, so pairs already cached
  // would outlive the new rule without this purge. The rows are written first, so that later
  // checks read the new values.
  impl.PurgePairs();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // Out-of-range layers count as not ignored, and unlike the setter this logs nothing.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !Sim().LayersTouch(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  ColliderRecord* ra = Impl::RecordOf(a);
  ColliderRecord* rb = Impl::RecordOf(b);
  if (!ra || !rb) {
    Log::Error("Physics.IgnoreCollision: both colliders must be enabled");
    return;
  }
  // Solid parts of a body share its object, so the ignore covers the pair of objects.
  auto id = [](const ColliderRecord* r) { return r->inCompound ? r->body->tag.id : r->serial; };
  Impl& impl = Sim();
  auto key = std::minmax(id(ra), id(rb));
  bool changed = ignore ? impl.ignoredPairs.insert(key).second : impl.ignoredPairs.erase(key) > 0;
  if (changed) impl.PurgePairs();
}

void Physics::SyncTransforms() { Sim().Sync(0); }

// ---- rays -----------------------------------------------------------------------------------

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  return CastRay(origin, direction, nullptr, maxDistance, mask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
  return CastRay(origin, direction, &hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  return CastRay(ray.origin, ray.direction, &hit, maxDistance, mask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction q) {
  Vector3 d = end - start;
  float length = d.magnitude();
  // Equal end points are a quiet miss; passed on, the zero direction would make PrepareRay log an
  // error.
  if (length == 0) return false;
  // `d` goes in unnormalized and its magnitude serves as maxDistance: from (0, 0, 0) to (3, 4, 0)
  // the cast is 5 long.
  return CastRay(start, d, &hit, length, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  if (!PrepareRay("RaycastAll", origin, direction, maxDistance)) return out;
  Impl& impl = Sim();
  impl.SyncFresh();
  float length = SceneReach(impl, origin, maxDistance);
  RayHits cb;
  cb.filter = MakeFilter(impl, mask, q);
  cb.all = true;
  impl.world.rayTest(ToBt(origin), ToBt(origin + direction * length), cb);
  // Bullet reports hits in the order it visits objects, not by distance. Serials settle equal
  // fractions, so the result does not depend on that visiting order.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.serial < b.serial;
  });
  for (const auto& h : cb.hits) out.push_back(MakeHit(h, origin, direction, length));
  return out;
}

// ---- spheres --------------------------------------------------------------------------------

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction q) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Error("Physics.SphereCast: radius must be a positive number");
    return false;
  }
  if (!PrepareRay("SphereCast", origin, direction, maxDistance)) return false;
  Impl& impl = Sim();
  impl.SyncFresh();
  float length = SceneReach(impl, origin, maxDistance);
  // Works like the closest mode of RayHits: each accepted hit shortens the sweep, so the last one
  // kept is the nearest.
  struct Sweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    ColliderRecord* best = nullptr;
    btVector3 point, normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      // Shapes the sphere starts inside are not hits (the mainstream engine's rule).
      if (r.m_hitFraction <= 0) return m_closestHitFraction;
      ColliderRecord* c = filter.Part(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
      // A refused part must leave the fraction alone, or it would hide acceptable colliders behind
      // it.
      if (!c) return m_closestHitFraction;
      best = c;
      m_closestHitFraction = r.m_hitFraction;
      point = r.m_hitPointLocal;  // Bullet reports the sweep's point in world space here
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.filter = MakeFilter(impl, mask, q);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * length));
  impl.world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.best) return false;
  hit = {};
  // This is how far the sphere's centre travels, while the point lies on the surface that was
  // touched, so `point` is generally not origin + direction * distance.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal.fuzzyZero() ? cb.normal : cb.normal.normalized());
  hit.collider = cb.best->collider;
  return hit.distance <= maxDistance;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  if (!center.IsFinite() || !std::isfinite(radius) || radius <= 0) {
    std::ostringstream r;
    r << radius;
    Log::Error("Physics.OverlapSphere: needs a finite centre and a positive radius, got " + Vec(center) + " and " +
               r.str());
    return out;
  }
  Impl& impl = Sim();
  impl.SyncFresh();
  struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderRecord*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
    // Bullet may pass the probe as either side of the pair, so the other object and its child
    // index must be taken from the same side.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
      // Contact points can have a small gap; up to 0.001 units still counts as touching.
      if (cp.getDistance() > 0.001f) return 0;
      if (ColliderRecord* c = filter.Part(other->getCollisionObject(), probeFirst ? index1 : index0))
        found.push_back(c);
      return 0;
    }
  } cb;
  cb.filter = MakeFilter(impl, mask, q);
  btSphereShape sphere(radius);
  // The probe is a temporary object that is never added to the world, so other queries cannot hit
  // it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  cb.probe = &probe;
  impl.world.contactTest(&probe, cb);
  // One collider can yield several contact points. Sorting by serial puts its repeats side by
  // side, which std::unique needs to remove them.
  std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  for (ColliderRecord* c : cb.found) out.push_back(c->collider);
  return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
  // Runs the full overlap query, so it costs the same, and bad input logs the OverlapSphere error
  // and returns false.
  return !OverlapSphere(center, radius, mask, q).empty();
}

// ---- hits -----------------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Prefers the body's transform, so for a collider on a child of a body this can belong to a
// different object than gameObject(), which stays with the collider. Without a collider it is
// null.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  return collider ? collider->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace engine
