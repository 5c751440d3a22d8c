#pragma once
// A forbidden zone: the player's submarine entering it loses the level.
#include "engine/core/Behaviour.h"

class gameover : public engine::Behaviour {
  NAVAL_COMPONENT(gameover, engine::Behaviour)

 public:
  // A collider tagged "Submarine": status "Loose", OnLevelCheck.
  void OnTriggerEnter(engine::Collider* other) override;
};
