/*
 * Holds what code writes to a body (settings, velocities, forces, move targets) and marks its
 * record dirty, so that the physics world picks it up at the next step. The record exists only
 * while the body is registered; without one, writes stay in the component and reads fall back to
 * its own fields. Sleep and WakeUp are the exceptions: they act on the Bullet body at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

NAVAL_REFLECT(Rigidbody) {
  r.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
  r.Method("Sleep", &Rigidbody::Sleep).Method("WakeUp", &Rigidbody::WakeUp);
}

namespace {
// Null without a current world, so a body torn down late has nothing to unregister from. OnEnable
// uses Impl::Current() instead, which yields a reference.
PhysicsWorld* System() { return World::HasCurrent() ? World::Current().FindSystem<PhysicsWorld>() : nullptr; }

[[gnu::cold]] void ReportNotFinite(const Rigidbody* rb, const char* what) {
  Log::Error("Rigidbody on '" + rb->name() + "': " + what + " got a vector that is not finite; ignored");
}

// Forces are added many times a step: the check stays inline, the report out of the way.
inline bool Refuse(const Rigidbody* rb, const char* what, Vector3 v) {
  if (v.IsFinite()) [[likely]]
    return false;
  ReportNotFinite(rb, what);
  return true;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (record_)
    if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Impl::Current().Register(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = System()) w->impl().Unregister(this);
}

void Rigidbody::Changed() {
  if (record_) record_->dirty = true;
}

// Like the other setters, stores the value unchecked: after SetMass(-1), mass() returns -1 even
// though the step refuses it.
void Rigidbody::SetMass(float kg) {
  mass_ = kg;
  Changed();
}
void Rigidbody::SetDrag(float perSecond) {
  drag_ = perSecond;
  Changed();
}
void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  Changed();
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed();
}
void Rigidbody::SetIsKinematic(bool on) {
  isKinematic_ = on;
  Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints frozen) {
  constraints_ = frozen;
  Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  Changed();
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = radiansPerSecond;
  Changed();
}

// In the simulation, the velocities live in the body's record (handed back by each step) until
// code writes them; the component then holds both until the next step takes them.
const Vector3 Rigidbody::velocity() const {
  return record_ && !record_->velocitiesWritten ? record_->lastVelocity : velocity_;
}
const Vector3 Rigidbody::angularVelocity() const {
  return record_ && !record_->velocitiesWritten ? record_->lastAngularVelocity : angularVelocity_;
}

// One flag covers both velocities, so writing one must first save the other. With a simulated spin
// of (0, 2, 0), SetVelocity alone would make angularVelocity() return a stale component value. A
// second write before the step returns early, keeping the first.
void Rigidbody::TakeVelocities() {
  if (!record_ || record_->velocitiesWritten) return;
  velocity_ = record_->lastVelocity;
  angularVelocity_ = record_->lastAngularVelocity;
  record_->velocitiesWritten = true;
}

void Rigidbody::SetVelocity(Vector3 v) {
  // Must come before the assignment, or the copy from the record would overwrite v.
  TakeVelocities();
  velocity_ = v;
  Changed();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  TakeVelocities();
  angularVelocity_ = w;
  Changed();
}

// Each mode has its own sums because mass and step time apply differently to each. Forces of (10,
// 0, 0) and (5, 0, 0) leave p.force at (15, 0, 0) until the step.
void Rigidbody::Accumulate(Vector3 linear, Vector3 angular, ForceMode mode) {
  Pending& p = pending_;
  switch (mode) {
    case ForceMode::Force:
      p.force += linear;
      p.torque += angular;
      break;
    case ForceMode::Acceleration:
      p.acceleration += linear;
      p.angularAcceleration += angular;
      break;
    case ForceMode::Impulse:
      p.impulse += linear;
      p.angularImpulse += angular;
      break;
    case ForceMode::VelocityChange:
      p.velocityChange += linear;
      p.angularVelocityChange += angular;
      break;
  }
  p.any = true;
  Changed();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!Refuse(this, "AddForce", force)) Accumulate(force, {}, mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  // Turned to world axes now, so a rotation later in the same step does not turn the force with
  // it.
  if (!Refuse(this, "AddRelativeForce", localForce)) Accumulate(transform()->TransformDirection(localForce), {}, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!Refuse(this, "AddTorque", torque)) Accumulate({}, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
  if (!Refuse(this, "AddRelativeTorque", localTorque)) Accumulate({}, transform()->TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (Refuse(this, "AddForceAtPosition", force) || Refuse(this, "AddForceAtPosition", worldPoint)) return;
  // The torque is arm x force, in the same mode. An arm of (0, 0, 2) and a force of (10, 0, 0)
  // give (0, 20, 0).
  Accumulate(force, Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

// Adds spin x arm to the linear velocity: a spin of (0, 2, 0) at an arm of (0, 0, 3) adds (6, 0,
// 0).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenterOfMass_) return centerOfMass_;
  return record_ ? record_->com : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  if (Refuse(this, "SetCenterOfMass", local)) return;
  centerOfMass_ = local;
  customCenterOfMass_ = true;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  if (record_) record_->massDirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform* t = transform();
  Vector3 com = centerOfMass();
  return com == Vector3::zero() ? t->position() : t->position() + t->rotation() * com;
}

// Uses the getters, so a velocity written since the last step counts. The order of the calls is
// part of the hash.
void Rigidbody::HashState(StateHasher& hasher) const {
  hasher.Add(velocity());
  hasher.Add(angularVelocity());
  hasher.Add(position());
  hasher.Add(rotation());
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

// The last call before the step wins; position() keeps returning the transform's pose until then.
void Rigidbody::MovePosition(Vector3 worldPosition) {
  if (Refuse(this, "MovePosition", worldPosition)) return;
  movePosition_ = worldPosition;
  hasMoveTarget_ = true;
  Changed();
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
  // The dot product is the squared length, so lengths below about 1e-6 count as zero. NaN would
  // pass that comparison, hence the separate finite test.
  if (!detail::IsFinite(worldRotation) || Quaternion::Dot(worldRotation, worldRotation) < 1e-12f) {
    Log::Error("Rigidbody on '" + name() + "': MoveRotation got a rotation that is zero or not finite; ignored");
    return;
  }
  moveRotation_ = worldRotation;
  hasRotateTarget_ = true;
  Changed();
}

void Rigidbody::Sleep() {
  if (!record_ || isKinematic_) return;
  // Both copies are cleared, so the getters read zero whichever one the flag selects.
  velocity_ = angularVelocity_ = record_->lastVelocity = record_->lastAngularVelocity = Vector3::zero();
  record_->velocitiesWritten = false;
  record_->coasting = false;  // its step velocities are no longer the ones it has
  pending_ = {};
  btRigidBody& body = *record_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!record_ || isKinematic_) return;
  // Passing true forces activation past Bullet's static and kinematic check and restarts its
  // deactivation timer.
  record_->body->activate(true);
  Changed();
}

// Asks the record's kinematic flag, not isKinematic_, which may have been written since the last
// step.
bool Rigidbody::IsSleeping() const { return record_ && !record_->kinematic && !record_->body->isActive(); }

}  // namespace engine
