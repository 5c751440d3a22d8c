#pragma once
// Drives the climbing runner: reads the move axes and the jump button by the names the runner
// uses, turns them into a camera-relative direction, walks or runs the body along it, jumps, and
// steps the core (StateManager) every frame. The core only senses; this is what moves.
//
// Scene keys: "states" the runner's core (found on the object when left out); "camera" the
// transform moves are relative to (the main camera when left out); "turnRate" how fast the body
// turns toward its move direction, per second (10).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace MAD {

class StateManager;

class Runner : public engine::Behaviour {
  NAVAL_COMPONENT(Runner, engine::Behaviour)

 public:
  engine::Ref<StateManager> states;
  engine::Ref<engine::Transform> camera;
  float turnRate = 10;

  void Start() override;
  void Update() override;

 private:
  void Move(StateManager& s);
};

}  // namespace MAD
