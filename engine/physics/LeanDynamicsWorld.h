#pragma once
// Bullet's dynamics world without the passes over every body that ours never need. The engine
// integrates gravity, forces and drag itself (see SyncBody): every body has zero Bullet gravity,
// damping and force. Bullet's own passes that apply gravity, damp velocities and clear forces would
// only add zeros and multiply by ones, over every body at every step, each pass a walk through
// memory as long as the scene. Saving kinematic poses is needed only while there are kinematic
// bodies, and looking for fast movers' contacts ahead only while some body sweeps (continuous
// collision detection); the engine counts both. Every body's state after a step is the same to the
// bit.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::detail {

// Told of the bodies Bullet moves at the end of a step, a run at a time: while a run's data is
// still in the cache, the engine hands each body's new state back to its object.
class MovedBodies {
 public:
  virtual ~MovedBodies() = default;
  // Before Bullet moves the run: a chance to ask early for the engine's data of those bodies.
  virtual void Moving(btRigidBody* const* run, int count) = 0;
  virtual void Moved(btRigidBody* const* run, int count) = 0;
};

class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Records whose body is kinematic, and those whose body sweeps; in the world or about to join it.
  int kinematicBodies = 0;
  int sweptBodies = 0;
  // Told of every body of the world (static ones excepted) at every step that moves them; not told
  // when Bullet's speculative restitution is on, which changes velocities after the moves.
  MovedBodies* movedBodies = nullptr;

  void applyGravity() override {}
  void clearForces() override {}
  // Our bodies have no motion states: the engine hands their poses back itself (WriteBack).
  void synchronizeMotionStates() override {}

 protected:
  void saveKinematicState(btScalar dt) override {
    if (kinematicBodies > 0) btDiscreteDynamicsWorld::saveKinematicState(dt);
  }
  // Each body's predicted pose is worked out (again) only to find the contacts of those that sweep.
  void createPredictiveContacts(btScalar dt) override {
    if (sweptBodies > 0) btDiscreteDynamicsWorld::createPredictiveContacts(dt);
    else releasePredictiveContacts();
  }
  // Bullet's own pass, cut into runs so that each run is handed back right after it moved.
  void integrateTransforms(btScalar dt) override {
    if (!movedBodies || m_applySpeculativeContactRestitution) {
      btDiscreteDynamicsWorld::integrateTransforms(dt);
      return;
    }
    constexpr int kRun = 32;  // a run's bodies, records and transforms fit the first-level cache
    const int n = m_nonStaticRigidBodies.size();
    for (int i = 0; i < n; i += kRun) {
      btRigidBody** run = &m_nonStaticRigidBodies[i];
      const int count = std::min(kRun, n - i);
      movedBodies->Moving(run, count);
      integrateTransformsInternal(run, count, dt);
      movedBodies->Moved(run, count);
    }
  }
  // Bullet's loop, without damping (zero for all our bodies): the predicted pose widens the boxes
  // of moving bodies for the collision pass.
  void predictUnconstraintMotion(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject()) body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
    }
  }
};

}  // namespace engine::detail
