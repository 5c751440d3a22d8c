#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternals.h"

// Map of this file:
//   [setup]         the Bullet world and its settings
//   [registration]  bodies and colliders joining and leaving the simulation
//   [step]          reading transforms, integrating, stepping, writing transforms back

namespace engine {

using namespace detail;

namespace {

// Two touching materials act with the average of their friction and bounce, as scenes authored
// for the mainstream engine expect (Bullet's default multiplies them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string Who(const Component* c) { return c->type().name + " on '" + c->name() + "'"; }

btTransform Pose(Vector3 p, Quaternion r) { return btTransform(ToBt(r), ToBt(p)); }

// The physics of the world that was current at the last lookup (queries run many times a frame).
World* g_cachedWorld = nullptr;
PhysicsWorld::Impl* g_cachedImpl = nullptr;

bool IsSolidKind(ShapeDesc::Kind k) {
  return k == ShapeDesc::Box || k == ShapeDesc::Sphere || k == ShapeDesc::Capsule || k == ShapeDesc::ConvexMesh;
}

}  // namespace

// ---- [setup] ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  filter.impl = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  handBackRuns.impl = this;
  world.movedBodies = &handBackRuns;
  // Gravity, forces and drag are integrated here per body (see SyncBody); Bullet only solves contacts.
  world.setGravity(btVector3(0, 0, 0));
  // Only awake objects get their boxes refreshed by Bullet; scenery we move is refreshed by hand.
  world.setForceUpdateAllAabbs(false);
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  for (uint32_t& row : matrix) row = 0xFFFFFFFFu;
}

PhysicsWorld::Impl& PhysicsWorld::Impl::Current() {
  World& w = World::Current();
  if (&w != g_cachedWorld || !g_cachedImpl) {
    g_cachedImpl = &w.GetSystem<PhysicsWorld>().impl();
    g_cachedWorld = &w;
  }
  return *g_cachedImpl;
}

PhysicsWorld::Impl::~Impl() {
  if (g_cachedImpl == this) {
    g_cachedImpl = nullptr;
    g_cachedWorld = nullptr;
  }
  // Components leave before their world's systems, so normally nothing is left; make sure Bullet
  // holds no pointer into records that are about to go.
  for (auto& c : colliders)
    if (c && c->object) world.removeCollisionObject(c->object.get());
  for (auto& b : bodies)
    if (b && b->inWorld) world.removeRigidBody(b->body.get());
  for (auto& [t, f] : followers) {
    if (f.body) watchList.Unwatch(const_cast<Transform&>(*t));
    for (size_t i = 0; i < f.colliders.size(); ++i) watchList.Unwatch(const_cast<Transform&>(*t));
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(Vector3 g) {
  if (!g.IsFinite()) {
    Log::Error("Physics: gravity must be a finite vector; keeping the current one");
    return;
  }
  impl_->gravity = g;
  for (auto& b : impl_->bodies)
    if (b) impl_->WakeUp(*b);
}
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size() - impl_->bodyHoles; }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size() - impl_->colliderHoles; }
size_t PhysicsWorld::posesReadLastSync() const { return impl_->posesRead; }

// ---- [registration] -------------------------------------------------------------------------

// Refused values are put back to the last good ones so the error line appears once.
void PhysicsWorld::Impl::ChangeSettings(BodyRecord& b) {
  Impl& impl = *this;
  Rigidbody* rb = b.rb;
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
  if (!positive(rb->mass_)) {
    Log::Error(Who(rb) + ": mass must be a positive number, got " + Num(rb->mass_) + "; keeping " + Num(b.mass));
    rb->mass_ = b.mass;
  } else if (rb->mass_ != b.mass) {
    b.mass = rb->mass_;
    b.massDirty = true;
  }
  if (!nonNegative(rb->drag_)) {
    Log::Error(Who(rb) + ": drag must be zero or more, got " + Num(rb->drag_) + "; keeping " + Num(b.drag));
    rb->drag_ = b.drag;
  }
  b.drag = rb->drag_;
  if (!nonNegative(rb->angularDrag_)) {
    Log::Error(Who(rb) + ": angularDrag must be zero or more, got " + Num(rb->angularDrag_) + "; keeping " +
               Num(b.angularDrag));
    rb->angularDrag_ = b.angularDrag;
  }
  b.angularDrag = rb->angularDrag_;
  if (!nonNegative(rb->maxAngularVelocity_)) {
    Log::Error(Who(rb) + ": maxAngularVelocity must be zero or more, got " + Num(rb->maxAngularVelocity_) +
               "; keeping 7");
    rb->maxAngularVelocity_ = 7;
  }

  btRigidBody& body = *b.body;
  if (rb->isKinematic_ != b.kinematic) {
    b.kinematic = rb->isKinematic_;
    impl.world.kinematicBodies += b.kinematic ? 1 : -1;
    b.massDirty = true;
    b.tag.dynamic = !b.kinematic;
    if (b.kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    impl.ReAdd(b);
  }
  if (rb->constraints_ != b.constraints) {
    b.constraints = rb->constraints_;
    auto free = [&](RigidbodyConstraints f) { return HasFlag(b.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
  }
  if (rb->collisionDetectionMode_ != b.ccd) {
    impl.world.sweptBodies += (rb->collisionDetectionMode_ != CollisionDetectionMode::Discrete) -
                              (b.ccd != CollisionDetectionMode::Discrete);
    b.ccd = rb->collisionDetectionMode_;
    b.massDirty = true;  // the swept radius follows the shape, set with the mass
  }
}

namespace {

// The collider's shape pose relative to its body's object (position and rotation, no scale).
btTransform RelativePose(const ColliderRecord& c) {
  Vector3 offset = Vector3::Scale(c.scale, c.desc.center);
  if (c.onBodyObject) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
  const Transform* ct = c.transform;
  const Transform* bt = c.body->transform;
  Quaternion inv = Quaternion::Inverse(WorldRotation(bt));
  Quaternion rot = ct->rotation();
  return Pose(inv * (ct->position() + rot * offset - WorldPosition(bt)), inv * rot);
}

btTransform BodyObjectPose(const BodyRecord& b) {
  const btTransform& w = b.body->getCenterOfMassTransform();
  if (b.com == Vector3::zero()) return w;
  return w * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
}

// Bullet world pose of a separate object.
btTransform SeparatePose(const ColliderRecord& c) {
  if (c.body) return BodyObjectPose(*c.body) * c.local;
  const Transform* t = c.transform;
  Quaternion rot = WorldRotation(t);
  return Pose(WorldPosition(t) + rot * Vector3::Scale(c.scale, c.desc.center), rot);
}

}  // namespace

void PhysicsWorld::Impl::WakeUp(BodyRecord& b) {
  if (!b.kinematic) b.body->activate(true);
}

void PhysicsWorld::Impl::Register(Rigidbody* rb) {
  if (rb->record_) return;
  auto rec = bodyRecords.Create();
  BodyRecord& b = *rec;
  b.rb = rb;
  b.serial = nextSerial++;
  b.compound = std::make_unique<btCompoundShape>(true, 1);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get(), btVector3(1, 1, 1));
  info.m_linearDamping = 0;  // drag is applied here, with the mainstream engine's formula
  info.m_angularDamping = 0;
  // Sleep below the mainstream engine's threshold (kinetic energy per unit mass 0.005, about
  // 0.1 units/s), not Bullet's 0.8 units/s, so slowly sinking wrecks keep sinking.
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  b.body = bodyPool.Create(info);
  b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // also drops Bullet's gyroscopic term
  b.body->setGravity(btVector3(0, 0, 0));
  b.tag.id = b.serial;
  b.tag.body = &b;
  b.tag.dynamic = true;
  b.body->setUserPointer(&b.tag);

  Transform* t = b.transform = rb->transform();
  b.lastPos = t->position();
  b.lastRot = t->rotation();
  if (!b.lastPos.IsFinite() || !IsFinite(b.lastRot)) {
    Log::Error(Who(rb) + ": the object's pose is not finite; placing it at the origin");
    TransformWatchList::Place(*t, Vector3::zero(), Quaternion::identity());
    b.lastPos = t->position();
    b.lastRot = t->rotation();
  }
  b.com = rb->customCenterOfMass_ ? rb->centerOfMass_ : Vector3::zero();
  b.body->setCenterOfMassTransform(Pose(b.lastPos, b.lastRot) * btTransform(btQuaternion::getIdentity(), ToBt(b.com)));
  if (!rb->velocity_.IsFinite()) rb->velocity_ = Vector3::zero();
  if (!rb->angularVelocity_.IsFinite()) rb->angularVelocity_ = Vector3::zero();
  b.body->setLinearVelocity(ToBt(rb->velocity_));
  b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
  b.lastVelocity = rb->velocity_;
  b.lastAngularVelocity = rb->angularVelocity_;
  b.velocitiesWritten = false;
  rb->record_ = &b;
  Follow(t, &b, nullptr);
  b.slot = bodies.size();
  bodies.push_back(std::move(rec));
  addresses.emplace_back();
  NoteAddresses(b);
  ApplySettings(b);
  UpdateMass(b);

  // Colliders already present on this object and below now belong to this body.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
    if (!c->record_) continue;
    Unregister(c);
    Register(c);
  }
  MarkFresh(b);
}

void PhysicsWorld::Impl::Unregister(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b) return;
  std::vector<Collider*> attached;
  for (ColliderRecord* c : b->members) attached.push_back(c->collider);
  for (Collider* c : attached) {
    Unregister(c);
    pendingAttach.push_back(Ref<Collider>(c));  // they become scenery, or join a body above
  }
  if (b->inWorld) world.removeRigidBody(b->body.get());
  if (b->kinematic) --world.kinematicBodies;
  if (b->ccd != CollisionDetectionMode::Discrete) --world.sweptBodies;
  if (b->fresh) std::erase(freshBodies, b);
  rb->TakeVelocities();  // the component keeps them while out of the simulation
  Unfollow(b->transform, b, nullptr);
  rb->record_ = nullptr;
  addresses[b->slot] = {};
  bodies[b->slot].reset();
  ++bodyHoles;
}

// Puts a built collider into the simulation: into its body's compound, or as an object of its own.
void PhysicsWorld::Impl::Attach(ColliderRecord& c) {
  Impl& impl = *this;
  Collider* col = c.collider;
  BodyRecord* body = c.body;
  if (body && !c.trigger && IsSolidKind(c.desc.kind)) {
    c.local = RelativePose(c);
    body->compound->addChildShape(c.local, c.shape.shape.get());
    body->children.push_back(&c);
    body->solids.push_back(&c);
    if (!c.onBodyObject) ++body->solidsOnChildren;
    c.inCompound = true;
    if (body->solids.size() == 1) {
      body->body->setFriction(col->friction_);
      body->body->setRestitution(col->bounciness_);
    }
    impl.Reshape(*body);
    return;
  }
  if (body && !c.trigger && !c.warnedRider && !body->kinematic) {
    Log::Warning(Who(col) + ": a non-convex or plane shape does not move with its body's collisions; "
                 "it only follows the body (set convex for a moving mesh)");
    c.warnedRider = true;
  }
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.shape.get());
  int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (body) {
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setActivationState(DISABLE_DEACTIVATION);
    c.local = RelativePose(c);
    body->riders.push_back(&c);
    ++riderCount;
  } else {
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep: Bullet leaves its box alone unless we move it.
    o.setActivationState(ISLAND_SLEEPING);
    c.lastPos = WorldPosition(c.transform);
    c.lastRot = WorldRotation(c.transform);
  }
  o.setFriction(col->friction_);
  o.setRestitution(col->bounciness_);
  o.setWorldTransform(SeparatePose(c));
  c.tag = {};
  c.tag.id = c.serial;
  c.tag.body = body;
  c.tag.collider = &c;
  c.tag.trigger = c.trigger;
  impl.RefreshTag(c);
  o.setUserPointer(&c.tag);
  impl.world.addCollisionObject(&o, ProxyGroup(c.tag), -1);
}

// After a collider joined or left a body's compound: new mass and filter, and the body re-added,
// which makes the broadphase reconsider pairs the old shape had refused and drops the manifolds
// that still name a removed child.
void PhysicsWorld::Impl::Reshape(BodyRecord& body) {
  body.massDirty = true;
  UpdateMass(body);
  RefreshTag(body);
  ReAdd(body);
  WakeUp(body);
}

void PhysicsWorld::Impl::Detach(ColliderRecord& c, bool bodyDying) {
  Impl& impl = *this;
  if (c.inCompound) {
    BodyRecord* body = c.body;
    // By index: another child may share the same shape. Bullet moves its last child into the gap.
    auto at = std::find(body->children.begin(), body->children.end(), &c);
    size_t index = static_cast<size_t>(at - body->children.begin());
    body->compound->removeChildShapeByIndex(static_cast<int>(index));
    body->compound->recalculateLocalAabb();
    body->children[index] = body->children.back();
    body->children.pop_back();
    std::erase(body->solids, &c);
    if (!c.onBodyObject) --body->solidsOnChildren;
    c.inCompound = false;
    if (!bodyDying) {
      impl.Reshape(*body);
    }
  } else if (c.object) {
    impl.world.removeCollisionObject(c.object.get());
    c.object.reset();
    if (c.body) riderCount -= std::erase(c.body->riders, &c);
  }
}

BodyRecord* PhysicsWorld::Impl::FindBody(const Collider* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
  return nullptr;
}

void PhysicsWorld::Impl::Register(Collider* c) {
  if (c->record_) return;
  auto rec = colliderRecords.Create();
  ColliderRecord& r = *rec;
  r.collider = c;
  r.transform = c->transform();
  r.go = c->gameObject();
  r.serial = nextSerial++;
  r.body = FindBody(c);
  r.onBodyObject = r.body && r.body->rb->gameObject() == c->gameObject();
  r.trigger = c->isTrigger_;
  r.layer = c->gameObject()->layer() & 31;
  r.desc = c->Describe();
  r.polled = !(r.desc.kind == ShapeDesc::Box || r.desc.kind == ShapeDesc::Sphere || r.desc.kind == ShapeDesc::Capsule);
  if (r.body) r.body->polledMembers += r.polled;
  r.scale = r.transform->lossyScale();
  r.parent = r.transform->parent();
  c->record_ = &r;
  Follow(const_cast<Transform*>(r.transform), nullptr, &r);
  (r.body ? r.body->members : scenery).push_back(&r);
  r.slot = colliders.size();
  colliders.push_back(std::move(rec));
  if (BuildShape(r, r.desc, r.scale)) Attach(r);
  if (r.body) MarkFresh(*r.body);
  else MarkFresh(r);
}

void PhysicsWorld::Impl::Unregister(Collider* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  ExitContactsOf(*r);
  bool bodyDying = r->body && !r->body->rb->isActiveAndEnabled();
  Detach(*r, bodyDying);
  if (r->fresh) std::erase(freshScenery, r);
  Unfollow(const_cast<Transform*>(r->transform), nullptr, r);
  c->record_ = nullptr;
  std::erase(r->body ? r->body->members : scenery, r);
  if (r->body) r->body->polledMembers -= r->polled;
  colliders[r->slot].reset();
  ++colliderHoles;
}

// ---- [step] -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0)) return;
  Sync(dt);
  world.stepSimulation(dt, 0, dt);
  WriteBack();
  CollectContacts();
}

void PhysicsWorld::Impl::EnterWorld(BodyRecord& b) {
  if (b.inWorld) return;
  world.addRigidBody(b.body.get(), ProxyGroup(b.tag), -1);
  b.inWorld = true;
}

void PhysicsWorld::Impl::EnterFreshBodies() {
  for (BodyRecord* b : freshBodies) EnterWorld(*b);
}

void PhysicsWorld::Impl::ReAdd(BodyRecord& b) {
  if (!b.inWorld) return;  // it enters with all it holds at its first sync
  world.removeRigidBody(b.body.get());
  world.addRigidBody(b.body.get(), ProxyGroup(b.tag), -1);
}

void PhysicsWorld::Impl::MarkFresh(BodyRecord& b) {
  b.moved = b.membersMoved = true;
  if (b.fresh) return;
  b.fresh = true;
  freshBodies.push_back(&b);
}

void PhysicsWorld::Impl::MarkFresh(ColliderRecord& c) {
  c.moved = true;
  if (c.fresh) return;
  c.fresh = true;
  freshScenery.push_back(&c);
}

void PhysicsWorld::Impl::ClearFresh() {
  for (BodyRecord* b : freshBodies) b->fresh = false;
  for (ColliderRecord* c : freshScenery) c->fresh = false;
  freshBodies.clear();
  freshScenery.clear();
}

void PhysicsWorld::Impl::Follow(Transform* t, BodyRecord* b, ColliderRecord* c) {
  watchList.Watch(*t);
  Followers& f = followers[t];
  if (b) f.body = b;
  if (c) f.colliders.push_back(c);
}

void PhysicsWorld::Impl::Unfollow(Transform* t, BodyRecord* b, ColliderRecord* c) {
  auto it = followers.find(t);
  if (it == followers.end()) return;
  Followers& f = it->second;
  if (b && f.body == b) f.body = nullptr;
  if (c) std::erase(f.colliders, c);
  if (!f.body && f.colliders.empty()) followers.erase(it);
  watchList.Unwatch(*t);
}

// Objects moved by code since the last sync, in the order they moved: only their records read their
// transforms again.
void PhysicsWorld::Impl::TakeMoved() {
  if (!watchList.anyMoved()) return;
  watchList.TakeMoved(movedNow);
  for (Transform* t : movedNow) {
    if (!t) continue;
    auto it = followers.find(t);
    if (it == followers.end()) continue;
    Followers& f = it->second;
    if (f.body) f.body->moved = true;
    for (ColliderRecord* c : f.colliders) {
      c->moved = true;
      if (c->body && !c->onBodyObject) c->body->membersMoved = true;
    }
  }
}

void PhysicsWorld::Impl::RegisterPending() {
  auto pending = std::move(pendingAttach);
  pendingAttach.clear();
  for (auto& ref : pending)
    if (Collider* c = ref.get(); c && c->isActiveAndEnabled() && !c->record_) Register(c);
}

namespace {

// Whether the collider's authored shape still is `d`, without building a new description: this runs
// for every collider at every step.
[[gnu::always_inline]] inline bool SameShape(const Collider& col, const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeDesc::Box: {
      const auto& b = static_cast<const BoxCollider&>(col);
      return b.center() == d.center && b.size() == d.size;
    }
    case ShapeDesc::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(col);
      return s.center() == d.center && s.radius() == d.radius;
    }
    case ShapeDesc::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(col);
      return c.center() == d.center && c.radius() == d.radius && c.height() == d.height && c.direction() == d.direction;
    }
    case ShapeDesc::Plane:
      return static_cast<const PlaneCollider&>(col).center == d.center;
    case ShapeDesc::Mesh:
    case ShapeDesc::ConvexMesh:
      break;
  }
  return col.Describe() == d;
}

}  // namespace

inline bool PhysicsWorld::Impl::CheckCollider(ColliderRecord& c) {
  c.dirty = false;
  // Parent and scale can only have changed if the object (or one above it) was moved.
  const Transform* t = c.transform;
  if (c.moved && t->parent() != c.parent) return false;
  const Collider& col = *c.collider;
  if (col.isTrigger_ == c.trigger && (c.go->layer() & 31) == c.layer && SameShape(col, c.desc) &&
      (!c.moved || WorldScale(t) == c.scale)) [[likely]]
    return true;
  return RebuildIfChanged(c);
}

// Authored shape, trigger and layer changes rebuild the collider in place (its contacts carry on).
bool PhysicsWorld::Impl::RebuildIfChanged(ColliderRecord& c) {
  Collider* col = c.collider;
  ShapeDesc desc = col->Describe();
  Vector3 scale = c.transform->lossyScale();
  int layer = c.go->layer() & 31;
  if (desc == c.desc && scale == c.scale && col->isTrigger_ == c.trigger && layer == c.layer) return true;
  bool wasBuilt = c.shape.shape != nullptr;
  Detach(c, false);
  c.desc = desc;
  c.scale = scale;
  c.trigger = col->isTrigger_;
  c.layer = layer;
  if (BuildShape(c, desc, scale)) Attach(c);
  else if (wasBuilt) c.shape = {};
  return true;
}

// Missiles launched between rays make this run many times a frame: it touches what joined since the
// last sync and nothing else.
void PhysicsWorld::Impl::SyncFreshNow() {
  if (!pendingAttach.empty()) RegisterPending();
  if (freshBodies.empty() && freshScenery.empty()) return;
  EnterFreshBodies();
  std::vector<BodyRecord*> bodiesNow = freshBodies;
  std::vector<ColliderRecord*> sceneryNow = freshScenery;
  ClearFresh();
  std::vector<Collider*> reparented;
  for (ColliderRecord* c : sceneryNow) {
    if (!CheckCollider(*c)) reparented.push_back(c->collider);
    else if (c->object) SyncSeparate(*c);
    c->moved = false;
  }
  for (BodyRecord* b : bodiesNow) SyncWhole(*b, 0, reparented);
  for (Collider* c : reparented) {
    Unregister(c);
    Register(c);
  }
}

void PhysicsWorld::Impl::SyncWhole(BodyRecord& b, float dt, std::vector<Collider*>& reparented) {
  // Most bodies of a busy scene were only moved by the last step: their component, colliders and
  // objects are not read.
  if (dt > 0 && IsQuiet(b)) {
    if (!b.coasting) StepQuiet(b, dt);
    return;
  }
  b.coasting = false;  // written to: the write-back looks at it afresh
  // Shapes, trigger flags and layers change only when written, or with the object (scale, parent).
  if (b.fresh || b.membersDirty || b.moved || b.membersMoved || b.polledMembers)
    for (ColliderRecord* c : b.members)
      if (!CheckCollider(*c)) reparented.push_back(c->collider);
  b.membersDirty = false;
  SyncBody(b, dt);
  for (ColliderRecord* c : b.riders) SyncSeparate(*c);
  // A collider is only flagged along with its body (its object is the body's, or one below it).
  if (b.moved || b.membersMoved)
    for (ColliderRecord* c : b.members) c->moved = false;
  b.moved = b.membersMoved = false;
  // A sync before a query (no step) leaves forces and written velocities for the step.
  if (dt > 0) b.dirty = false;
}

namespace {
template <class Records>
void Close(Records& records, size_t& holes) {
  if (holes * 8 < records.size()) return;  // walks skip them meanwhile
  std::erase(records, nullptr);
  for (size_t i = 0; i < records.size(); ++i) records[i]->slot = i;
  holes = 0;
}
}  // namespace

void PhysicsWorld::Impl::CloseHoles() {
  if (bodyHoles && bodyHoles * 8 >= bodies.size()) {
    size_t kept = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (!bodies[i]) continue;
      bodies[kept] = std::move(bodies[i]);
      addresses[kept] = addresses[i];
      bodies[kept]->slot = kept;
      bodies[kept]->body->setUserIndex(static_cast<int>(kept));
      ++kept;
    }
    bodies.resize(kept);
    addresses.resize(kept);
    bodyHoles = 0;
  }
  Close(colliders, colliderHoles);
}

void PhysicsWorld::Impl::NoteAddresses(const BodyRecord& b) {
  b.body->setUserIndex(static_cast<int>(b.slot));  // how a step's runs find the record
  BodyAddresses& a = addresses[b.slot];
  a.record = reinterpret_cast<const char*>(&b);
  a.component = reinterpret_cast<const char*>(b.rb);
  a.transform = b.transform;
  a.body = reinterpret_cast<const char*>(b.body.get());
}

// A body's data lives in several places (records, component, transform, Bullet body); asking for
// those of the body a few places on is meant to hide the memory waits of the sync's walk over all
// bodies. It asks only for what the sync mostly reads: the component (forces are added to most
// moving bodies at every step) and the Bullet body's activation and velocities, but nothing of a
// coasting body beyond its flags.
//
// Measured gain of these hints and the hand-back's below (naval_bench_physics_naval, engine time over
// raw Bullet's in alternating rounds; paired runs, the hints against none, on a shared 15-core
// machine): median ratio 1.003 against 1.004 at 100 ships (8 pairs), 1.026 against 1.044 at 1000
// (8 pairs), 1.077 against 1.081 at 3000 (6 pairs), each within the runs' spread of about 0.06:
// no gain above that noise there.
inline void PhysicsWorld::Impl::PrefetchForSync(const BodyAddresses& a) {
  if (!a.record) return;
  __builtin_prefetch(a.record);
  if (a.coasting) return;  // most likely only its flags are read
  for (int line = 1; line < 4; ++line) __builtin_prefetch(a.record + 64 * line);
  __builtin_prefetch(a.body + kBodyActivation);
  __builtin_prefetch(a.body + kBodyVelocities);
  __builtin_prefetch(a.body + kBodyVelocities + 27);
  __builtin_prefetch(a.body + kBodyInertia);
  for (int line = 0; line < 4; ++line) __builtin_prefetch(a.component + 64 * line);  // settings, velocities, forces
}

void PhysicsWorld::Impl::Sync(float dt) {
  if (!pendingAttach.empty()) RegisterPending();
  EnterFreshBodies();
  CloseHoles();
  TakeMoved();
  posesRead = 0;
  // Each body's colliders are checked together with the body, so that its objects are read once a
  // step; a collider whose object changed parent may belong to another body now: it joins anew.
  std::vector<Collider*> reparented;
  for (ColliderRecord* c : scenery)
    if (NeedsCheck(*c) && !CheckCollider(*c)) reparented.push_back(c->collider);
  const size_t n = bodies.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) PrefetchForSync(addresses[i + kPrefetchAhead]);
    BodyRecord* b = bodies[i].get();
    if (!b || (b->coasting && dt > 0 && IsQuiet(*b))) continue;  // see SyncWhole
    SyncWhole(*b, dt, reparented);
  }
  ClearFresh();
  for (Collider* c : reparented) {
    Unregister(c);
    Register(c);
  }
  for (ColliderRecord* c : scenery) {
    if (c->object) SyncSeparate(*c);
    c->moved = false;
  }
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b, float dt) {
  Rigidbody* rb = b.rb;
  btRigidBody& body = *b.body;
  ApplySettings(b);
  b.useGravity = rb->useGravity_;
  b.maxAngularVelocity = rb->maxAngularVelocity_;

  // Children that moved relative to the body reshape the compound.
  for (size_t i = 0; b.membersMoved && b.solidsOnChildren && i < b.solids.size(); ++i) {
    ColliderRecord* c = b.solids[i];
    if (c->onBodyObject) continue;
    btTransform local = RelativePose(*c);
    if (local == c->local) continue;
    c->local = local;
    b.massDirty = true;
  }
  Vector3 customCom = rb->customCenterOfMass_ ? rb->centerOfMass_ : b.com;
  if (rb->customCenterOfMass_ && !customCom.IsFinite()) {
    Log::Error(Who(rb) + ": centerOfMass is not a finite vector; keeping the last one");
    rb->centerOfMass_ = b.com;
  } else if (rb->customCenterOfMass_ && customCom != b.com) {
    b.massDirty = true;
  }
  if (b.massDirty) UpdateMass(b);

  // Only an object moved by code is read: the others are where our last write put them.
  Transform* t = b.transform;
  Vector3 pos = b.lastPos;
  Quaternion rot = b.lastRot;
  bool moved = false;
  if (b.moved) {
    ++posesRead;
    pos = WorldPosition(t);
    rot = WorldRotation(t);
    // A pose that is not finite compares unequal to the last one, so only a changed pose is checked.
    moved = !(pos == b.lastPos && rot == b.lastRot);
    if (moved && (!pos.IsFinite() || !IsFinite(rot))) {
      Log::Error(Who(rb) + ": the object was moved to a pose that is not finite; putting it back");
      TransformWatchList::Place(*t, b.lastPos, b.lastRot);
      pos = b.lastPos;
      rot = b.lastRot;
      moved = false;
    }
  }
  if (rb->hasMoveTarget_ || rb->hasRotateTarget_) {
    if (!b.moved) {
      pos = WorldPosition(t);
      rot = WorldRotation(t);
    }
    if (rb->hasMoveTarget_) pos = rb->movePosition_;
    if (rb->hasRotateTarget_) rot = rb->moveRotation_.normalized();
    rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    TransformWatchList::Place(*t, pos, rot);
    pos = t->position();
    rot = t->rotation();
    moved = true;
  }
  if (moved) {
    btTransform w = Pose(pos, rot) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    if (b.kinematic) {
      // Bullet derives the kinematic velocity from the last saved pose, so the sweep pushes.
      body.setWorldTransform(w);
    } else {
      body.setCenterOfMassTransform(w);
      body.setInterpolationWorldTransform(w);
      WakeUp(b);
    }
    world.updateSingleAabb(&body);
    b.lastPos = pos;
    b.lastRot = rot;
  }

  bool written = false;
  Vector3 velocity = b.lastVelocity;
  Vector3 angularVelocity = b.lastAngularVelocity;
  if (b.velocitiesWritten) {
    velocity = rb->velocity_;
    angularVelocity = rb->angularVelocity_;
    if (!(velocity == b.lastVelocity)) {
      written = true;
      if (!velocity.IsFinite()) {
        Log::Error(Who(rb) + ": velocity is not a finite vector; keeping the last one");
        velocity = rb->velocity_ = b.lastVelocity;
        written = false;
      }
    }
    if (!(angularVelocity == b.lastAngularVelocity)) {
      if (!angularVelocity.IsFinite()) {
        Log::Error(Who(rb) + ": angularVelocity is not a finite vector; keeping the last one");
        angularVelocity = rb->angularVelocity_ = b.lastAngularVelocity;
      } else {
        written = true;
      }
    }
  }
  if (!written) b.velocitiesWritten = false;  // the component holds the record's values again
  b.stepVelocity = velocity;
  b.stepAngularVelocity = angularVelocity;
  if (b.kinematic) {
    if (rb->pending_.any) rb->pending_ = {};  // forces do not move a kinematic body
    return;
  }
  bool touched = rb->pending_.any || written;
  if (touched) WakeUp(b);
  if (dt <= 0) {
    if (touched) {
      body.setLinearVelocity(ToBt(velocity));
      body.setAngularVelocity(ToBt(angularVelocity));
    }
    return;
  }
  if (!body.isActive()) return;  // asleep and untouched: stays as it is

  // Velocity integration as the mainstream engine does it: forces, then drag v <- v / (1 + c dt).
  const Rigidbody::Pending& p = rb->pending_;
  float invMass = 1.0f / b.mass;
  Vector3 v = velocity;
  Vector3 w = angularVelocity;
  Vector3 g = b.useGravity ? gravity : Vector3::zero();
  if (p.any) {
    v += (g + p.force * invMass + p.acceleration) * dt + p.impulse * invMass + p.velocityChange;
    Vector3 torqueImpulse = p.torque * dt + p.angularImpulse;
    if (torqueImpulse != Vector3::zero()) w += FromBt(body.getInvInertiaTensorWorld() * ToBt(torqueImpulse));
    w += p.angularAcceleration * dt + p.angularVelocityChange;
  } else {
    v += g * dt;  // the same sum without the zero terms
  }
  if (p.any) rb->pending_ = {};
  FinishVelocities(b, v, w, dt);
}

void PhysicsWorld::Impl::StepQuiet(BodyRecord& b, float dt) {
  if (b.kinematic) return;  // where the last step left it, with the velocity it handed back
  // The solver's speed at impact of a resting body is the one it rests with.
  b.stepVelocity = b.lastVelocity;
  b.stepAngularVelocity = b.lastAngularVelocity;
  if (b.atRest || !b.body->isActive()) return;
  Vector3 v = b.lastVelocity;
  Vector3 g = b.useGravity ? gravity : Vector3::zero();
  v += g * dt;
  FinishVelocities(b, v, b.lastAngularVelocity, dt);
}

inline void PhysicsWorld::Impl::FinishVelocities(BodyRecord& b, Vector3 v, Vector3 w, float dt) {
  btRigidBody& body = *b.body;
  v = v / (1 + b.drag * dt);
  w = w / (1 + b.angularDrag * dt);
  const RigidbodyConstraints k = b.constraints;
  if (HasFlag(k, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (HasFlag(k, RigidbodyConstraints::FreezePositionY)) v.y = 0;
  if (HasFlag(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
  if (HasFlag(k, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
  if (HasFlag(k, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
  if (HasFlag(k, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
  const float maxW = b.maxAngularVelocity;
  if (w.sqrMagnitude() > 0.99f * maxW * maxW) {  // the root only near the limit
    float wm = w.magnitude();
    if (wm > maxW) w = w * (maxW / wm);
  }
  body.setLinearVelocity(ToBt(v));
  body.setAngularVelocity(ToBt(w));
  b.stepVelocity = v;
  b.stepAngularVelocity = w;
}

void PhysicsWorld::Impl::SyncSeparate(ColliderRecord& c) {
  btCollisionObject& o = *c.object;
  if (c.body) {
    if (c.moved && !c.onBodyObject) c.local = RelativePose(c);  // a child object may move on its body
    o.setWorldTransform(BodyObjectPose(*c.body) * c.local);
    world.updateSingleAabb(&o);
    return;
  }
  if (!c.moved) return;
  ++posesRead;
  const Transform* t = c.transform;
  Vector3 pos = WorldPosition(t);
  Quaternion rot = WorldRotation(t);
  if (pos == c.lastPos && rot == c.lastRot) return;
  if (!pos.IsFinite() || !IsFinite(rot)) return;  // the transform is not ours to repair; keep the old pose
  c.lastPos = pos;
  c.lastRot = rot;
  o.setWorldTransform(SeparatePose(c));
  world.updateSingleAabb(&o);
}

namespace {

bool SameBits(Vector3 a, Vector3 b) {
  return engine::BitCast<uint32_t>(a.x) == engine::BitCast<uint32_t>(b.x) &&
         engine::BitCast<uint32_t>(a.y) == engine::BitCast<uint32_t>(b.y) &&
         engine::BitCast<uint32_t>(a.z) == engine::BitCast<uint32_t>(b.z);
}
bool SameBits(const btVector3& a, Vector3 b) { return SameBits(FromBt(a), b); }
bool IsStill(Vector3 w) { return w.x == 0 && w.y == 0 && w.z == 0; }
// A quiet step adds a zero gravity term, which turns -0 into +0.
bool HasNegativeZero(Vector3 v) {
  return (v.x == 0 && std::signbit(v.x)) || (v.y == 0 && std::signbit(v.y)) || (v.z == 0 && std::signbit(v.z));
}

// Whether a quiet step (StepQuiet) would hand the solver exactly the velocities the body has, to the
// bit: no gravity term, drag that divides by one, nothing frozen, no spin for the angular drag to
// scale, and the solver left its velocities as they were handed to it.
bool Coasts(const BodyRecord& b) {
  return !b.useGravity && b.drag == 0 && b.constraints == RigidbodyConstraints::None && IsStill(b.lastAngularVelocity) &&
         !HasNegativeZero(b.lastVelocity) && SameBits(b.stepVelocity, b.lastVelocity) &&
         SameBits(b.stepAngularVelocity, b.lastAngularVelocity);
}

}  // namespace

void PhysicsWorld::Impl::HandBack(BodyRecord& b) {
  const btRigidBody& body = *b.body;
  // A body at rest has nothing new to hand back once its resting state has been.
  if (!body.isActive()) {
    if (b.atRest) return;
    b.atRest = true;
  } else {
    b.atRest = false;
  }
  const btTransform& w = body.getCenterOfMassTransform();
  if (!b.kinematic && !(w.getOrigin() == b.lastBullet.getOrigin() && w.getBasis() == b.lastBullet.getBasis())) {
    // Turning the matrix back into a rotation costs; a body that did not turn keeps its own.
    bool turned = !body.getAngularVelocity().isZero() && !(w.getBasis() == b.lastBullet.getBasis());
    Quaternion rot = turned ? FromBt(w.getRotation()) : b.lastRot;
    Vector3 pos = FromBt(w.getOrigin());
    if (b.com != Vector3::zero()) pos -= rot * b.com;
    Transform* t = b.transform;
    if (!t->parent()) {
      TransformWatchList::PlaceLocal(*t, pos, rot);
    } else {
      TransformWatchList::Place(*t, pos, rot);
      pos = t->position();
      rot = t->rotation();
    }
    b.lastPos = pos;
    b.lastRot = rot;
    b.lastBullet = w;
  }
  b.velocitiesWritten = false;
  // A coasting body the solver left alone still has the velocities it coasts with.
  if (b.coasting && SameBits(body.getLinearVelocity(), b.lastVelocity) &&
      SameBits(body.getAngularVelocity(), b.lastAngularVelocity))
    return;
  b.lastVelocity = FromBt(body.getLinearVelocity());
  b.lastAngularVelocity = FromBt(body.getAngularVelocity());
  if (b.kinematic) {
    b.stepVelocity = b.lastVelocity;
    b.stepAngularVelocity = b.lastAngularVelocity;
  }
  b.coasting = b.kinematic || Coasts(b);
  addresses[b.slot].coasting = b.coasting;
}

// Handing a body back writes its record's first four lines and places its transform.
inline void PhysicsWorld::Impl::PrefetchForHandBack(const BodyAddresses& a) {
  for (int line = 0; line < 4; ++line) __builtin_prefetch(a.record + 64 * line);
  TransformWatchList::PrefetchPlace(*a.transform);
}

// While Bullet moves a run, the records and transforms its hand-back writes are on their way.
void PhysicsWorld::Impl::PrefetchRun(btRigidBody* const* run, int count) const {
  for (int i = 0; i < count; ++i) {
    const size_t slot = SlotOf(*run[i]);
    if (slot >= addresses.size() || !addresses[slot].record) continue;
    PrefetchForHandBack(addresses[slot]);
  }
}

void PhysicsWorld::Impl::HandBackRun(btRigidBody* const* run, int count) {
  for (int i = 0; i < count; ++i) {
    const size_t slot = SlotOf(*run[i]);
    if (slot >= bodies.size() || !bodies[slot]) continue;  // not ours: the walk after the step sees to all
    ++handedBack;
    BodyRecord& b = *bodies[slot];
    const bool later = run[i]->isActive() ? b.transform->parent() != nullptr : !b.atRest;
    if (later) handBackLater.push_back(&b);
    else HandBack(b);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  if (handedBack == bodies.size() - bodyHoles) {
    std::sort(handBackLater.begin(), handBackLater.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->slot < b->slot; });
    for (BodyRecord* b : handBackLater) HandBack(*b);
  } else {
    // Some bodies were not met in runs: all are handed back here (a second hand-back changes nothing).
    for (auto& b : bodies)
      if (b) HandBack(*b);
  }
  handedBack = 0;
  handBackLater.clear();
  if (riderCount)
    for (auto& b : bodies)
      if (b)
        for (ColliderRecord* c : b->riders) {
          if (!c->onBodyObject) c->local = RelativePose(*c);  // measured on the body's new pose
          SyncSeparate(*c);
        }
}

}  // namespace engine
