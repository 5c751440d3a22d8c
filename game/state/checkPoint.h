#pragma once
// One link of a chain of checkpoints that shows one checkpoint at a time: passing it reveals the
// next; the last one completes the level whatever the count of open objectives.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class checkPoint : public engine::Behaviour {
  NAVAL_COMPONENT(checkPoint, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> NextCheckpoint;  // revealed after this one; none for the last

  // A collider tagged "Submarine": the level's checkpoint sound, the marker off the mini map, the
  // box collider off; the next one revealed and Objectives - 1, or Objectives = 0 for the last;
  // OnLevelCheck; the checkpoint's object destroyed. Counted once per checkpoint.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool passed_ = false;
};
