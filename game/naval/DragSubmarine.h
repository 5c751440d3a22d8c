#pragma once
// A towable load: it floats (FLoatObjectScript) until the player's vessel touches it, then it is
// fixed to the vessel's towing point (the submarine, or else the hull that touched it) and travels
// with it for the rest of the level, its handle and the way to its destination shown.
//
// Scene keys: Position (the towing point; unset: where it was touched), handle (shown once towed), InstructionPanel (shown on
// pick-up), DestinationPoint (where to bring it; shown on pick-up).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DragSubmarine : public engine::Behaviour {
  NAVAL_COMPONENT(DragSubmarine, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> Position;
  engine::Ref<engine::GameObject> handle;
  engine::Ref<engine::GameObject> InstructionPanel;
  engine::Ref<engine::GameObject> DestinationPoint;

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool towed_ = false;
};
