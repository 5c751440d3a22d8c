#pragma once
// An object that removes itself (with its children) a fixed time after it becomes active:
// spent projectiles, debris, one-shot effects.
#include "engine/core/Behaviour.h"

class DestroyableObject : public engine::Behaviour {
  NAVAL_COMPONENT(DestroyableObject, engine::Behaviour)

 public:
  float lifeTime = 0;  // game seconds from activation to removal (scene data)

  // Every activation schedules a removal; the earliest one due wins.
  void OnEnable() override;
};
