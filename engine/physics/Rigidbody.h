#pragma once
// A simulated body: the physics world moves its object's transform every fixed step. Colliders on
// the same object and on its descendants (unless they have a body of their own) make up its shape.
//
// Settings are read by the physics world when written; velocity and angularVelocity follow the
// simulation and may be written at any time. Forces are collected until the next step.
//
// Scene keys: mass [1], drag [0], angularDrag [0.05], useGravity [true], isKinematic [false],
// constraints [0, see RigidbodyConstraints], collisionDetectionMode [0 = Discrete],
// maxAngularVelocity [7].
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {
struct BodyRecord;
}

// How AddForce and its relatives read their vector.
enum class ForceMode {
  Force,           // mass-scaled, over the step: N (torque: N·m)
  Acceleration,    // ignores mass, over the step: units/s² (torque: rad/s²)
  Impulse,         // mass-scaled, at once: N·s (torque: N·m·s)
  VelocityChange,  // ignores mass, at once: units/s (torque: rad/s)
};

// Axes the solver may not move or turn the body along (world axes). Bit values as scene files use.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

enum class CollisionDetectionMode {
  Discrete,           // cheapest; fast small bodies may pass through thin walls
  Continuous,         // swept against the scene, for shells and missiles
  ContinuousDynamic,  // treated as Continuous
};

class Rigidbody final : public Component {
  NAVAL_COMPONENT(Rigidbody, Component)

 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // Settings. The setters tell the physics world, which reads a body's settings only after they
  // were written.
  float mass() const { return mass_; }  // kg; a value <= 0 or not finite is refused at the next step
  void SetMass(float kg);
  // Linear and angular drag, per second: every step v <- v / (1 + drag * step time).
  // 80 makes a dead hull sink slowly; 50000 pins a body in place.
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }  // moved only by its transform (or MovePosition); pushes others
  void SetIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints frozen);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s
  void SetMaxAngularVelocity(float radiansPerSecond);

  // World units per second, as of the last step. Non-finite writes are refused with an error line
  // at the next step.
  const Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // World axes, radians per second.
  const Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  // Centre of mass in the body's local frame (object units, before scale). Written once, it stays
  // until ResetCenterOfMass; otherwise it is the centre of the attached colliders.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Velocities and world pose, for World::StateHash.
  void HashState(StateHasher& hasher) const override;

  // Pose of the body (its object's world pose).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body at the next step: a kinematic body sweeps there (pushing what it meets),
  // a dynamic one is placed there.
  void MovePosition(Vector3 worldPosition);
  void MoveRotation(Quaternion worldRotation);

  // Forces act at the centre of mass unless given a point. Non-finite input: one error line, ignored.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // Velocity of the body's material at a world point, units/s.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // A sleeping body is not simulated until something touches it, a force is added or its velocity
  // or pose is written.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct PhysicsWorld::Impl;
  struct Pending {
    bool any = false;
    Vector3 force, acceleration, impulse, velocityChange;                     // linear
    Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;  // angular
  };
  void Accumulate(Vector3 linear, Vector3 angular, ForceMode mode);

  // Tells the physics world that this body's settings, velocities or forces were written.
  void Changed();
  // Copies the simulation's velocities into the component before one of them is written.
  void TakeVelocities();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  float maxAngularVelocity_ = 7;
  Vector3 velocity_;
  Vector3 angularVelocity_;

  detail::BodyRecord* record_ = nullptr;  // owned by the physics world while enabled
  bool customCenterOfMass_ = false;
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  Vector3 centerOfMass_;
  Pending pending_;
  Vector3 movePosition_;
  Quaternion moveRotation_;
};

}  // namespace engine
