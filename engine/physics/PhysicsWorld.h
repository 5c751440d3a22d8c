#pragma once
// The physics service of a world: owns the simulation, steps it in every fixed step and delivers
// contacts. Created on first use (World::Current().GetSystem<PhysicsWorld>()); game code normally
// goes through Rigidbody, the colliders and Physics.
//
// Each fixed step:
//   1. Bodies and colliders whose objects code moved (or reparented) since the last step read
//      their transforms: they are placed anew (teleported), kinematic ones sweep to where their
//      transform or MovePosition put them; the others are not read at all. Changed shapes are
//      rebuilt; bad settings are refused with an error line.
//   2. Dynamic bodies integrate gravity and collected forces, then drag (v <- v / (1 + drag * dt)).
//   3. The solver resolves contacts and moves the bodies; transforms receive the new poses.
//   4. Contacts are compared with the previous step's and delivered as enter, stay and exit calls.
#include <cstddef>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 g);

  size_t bodyCount() const;
  size_t colliderCount() const;
  // Bodies and separate colliders whose poses the last sync read from their transforms: those moved
  // by code (or new), never those left alone.
  size_t posesReadLastSync() const;

  // Internal to the physics module.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
