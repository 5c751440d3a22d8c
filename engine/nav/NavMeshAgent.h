#pragma once
// A walker on the navigation mesh: given a destination it plans a route and moves its object's
// transform along it after Update every frame, turning toward where it goes.
//
// Scene keys: speed [3.5], angularSpeed [120], acceleration [8], stoppingDistance [0],
// autoBraking [true], radius [0.5], height [2], baseOffset [0], updatePosition [true],
// updateRotation [true].
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct AgentRecord;
}

class NavMeshAgent final : public Component {
  NAVAL_COMPONENT(NavMeshAgent, Component)

 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  float speed = 3.5f;            // top speed, units/s
  float angularSpeed = 120;      // turning, degrees/s
  float acceleration = 8;        // units/s²
  float stoppingDistance = 0;    // stops this far short of the destination, units
  bool autoBraking = true;       // slow down to arrive; off: full speed up to the point
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;          // transform height above the surface
  bool updatePosition = true;    // the agent moves the transform
  bool updateRotation = true;    // the agent turns the transform
  // Holds the agent where it is (it brakes at `acceleration`) while keeping its route.
  bool isStopped = false;

  // Plans a route to the surface point nearest `target`. False when there is no surface near the
  // agent or the target (the agent then keeps still).
  bool SetDestination(Vector3 target);
  Vector3 destination() const;
  void ResetPath();
  // Places the agent at once on the surface point nearest `position`, dropping its route.
  bool Warp(Vector3 position);

  bool hasPath() const;
  // True while the route is still to be planned (the surface is not built yet).
  bool pathPending() const;
  // Along the route to the destination, units; 0 when there is no route.
  float remainingDistance() const;
  Vector3 velocity() const;           // units/s
  Vector3 desiredVelocity() const;
  Vector3 steeringTarget() const;     // the next corner
  Vector3 nextPosition() const;       // where the agent is on the surface
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  detail::AgentRecord* record_ = nullptr;  // owned by the navigation system while enabled
};

}  // namespace engine
