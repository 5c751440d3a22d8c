/*
 * Gives game code a handle to a walker whose state lives in a record held by NavSystem. Enabling
 * the component adds the record and disabling or destroying it removes it, so `record_` is null in
 * between and the accessors have an answer for that case. Planning and moving happen in NavSystem;
 * the getters here read what it left in the record.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

NAVAL_REFLECT(NavMeshAgent) {
  r.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped);
  r.Method("ResetPath", &NavMeshAgent::ResetPath);
}

namespace {
// Null when no world is current or it has no navigation system, as can happen while a world is
// torn down; removal then has nothing to do.
NavSystem* System() { return World::HasCurrent() ? World::Current().FindSystem<NavSystem>() : nullptr; }
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (record_)
    if (NavSystem* nav = System()) nav->Remove(this);
}

void NavMeshAgent::OnEnable() { NavSystem::Current().Add(this); }

void NavMeshAgent::OnDisable() {
  if (NavSystem* nav = System()) nav->Remove(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!record_) {
    Log::Error("NavMeshAgent on '" + name() + "': SetDestination needs an active, enabled agent");
    return false;
  }
  return NavSystem::Current().SetDestination(*record_, target);
}

Vector3 NavMeshAgent::destination() const {
  if (!record_) return transform()->position();
  // Without a destination this is the agent's own place on the surface, the same as
  // nextPosition().
  return record_->hasDestination ? record_->destination : record_->position;
}

void NavMeshAgent::ResetPath() {
  if (record_) NavSystem::Current().ResetPath(*record_);
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!record_) {
    // A disabled agent has no place on the surface: the object moves exactly to `position`,
    // without baseOffset, and the surface is looked up after enabling.
    transform()->SetPosition(position);
    return false;
  }
  return NavSystem::Current().Warp(*record_, position);
}

bool NavMeshAgent::hasPath() const { return record_ && record_->hasPath; }
bool NavMeshAgent::pathPending() const { return record_ && record_->hasDestination && record_->needsPlan; }
float NavMeshAgent::remainingDistance() const {
  if (!record_ || !record_->hasPath) return 0;
  // The stored distance may be out of date since the last plan or step; it is worked out here on
  // demand.
  NavSystem::Current().RefreshAhead(*record_);
  return record_->remaining;
}
Vector3 NavMeshAgent::velocity() const { return record_ ? record_->velocity : Vector3::zero(); }
Vector3 NavMeshAgent::desiredVelocity() const { return record_ ? record_->desiredVelocity : Vector3::zero(); }
Vector3 NavMeshAgent::steeringTarget() const {
  if (!record_) return transform()->position();
  NavSystem::Current().RefreshAhead(*record_);
  return record_->steeringTarget;
}
Vector3 NavMeshAgent::nextPosition() const { return record_ ? record_->position : transform()->position(); }
bool NavMeshAgent::isOnNavMesh() const { return record_ && record_->onMesh; }

}  // namespace engine
