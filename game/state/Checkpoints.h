#pragma once
// A checkpoint volume of a checkpoint level: the player's submarine passing through it fulfils one
// objective, and the checkpoint goes away.
#include "engine/core/Behaviour.h"

class Checkpoints : public engine::Behaviour {
  NAVAL_COMPONENT(Checkpoints, engine::Behaviour)

 public:
  // A collider tagged "Submarine": Objectives - 1, OnLevelCheck, then the checkpoint's object is
  // destroyed. Counted once even when several colliders of the vessel enter in the same step.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool passed_ = false;
};
