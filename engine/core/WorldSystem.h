#pragma once
// An engine service that takes part in the frame (physics, animation, input, audio, UI). Systems
// are created on first use by World::GetSystem and live as long as their world.
namespace engine {

class World;
class StateHasher;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Start of a frame, before any callback (input is sampled here). dt: real seconds.
  virtual void BeginFrame(float /*unscaledDt*/) {}
  // One fixed step, right after the components' FixedUpdate (physics steps and reports contacts).
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the routines (animators update, then OnAnimatorMove and OnAnimatorIK).
  virtual void AfterUpdate(float /*dt*/) {}
  // After LateUpdate (UI layout, audio, camera-dependent work).
  virtual void AfterLateUpdate(float /*dt*/) {}
  // Adds what the system holds that decides the game's future (World::StateHash).
  virtual void HashState(StateHasher& /*hasher*/) const {}
  // Order among systems within each phase: lower runs first.
  virtual int Order() const { return 0; }
};

}  // namespace engine
