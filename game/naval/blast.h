#pragma once
// A sea mine: the player's vessel ("Submarine") touching it sets it off, which loses the level;
// the mine is gone 2 s later. Anything else passes it by.
//
// Scene keys: explosion (object shown when it goes off, usually an inactive child).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class blast : public engine::Behaviour {
  NAVAL_COMPONENT(blast, engine::Behaviour)

 public:
  static constexpr float kRemoval = 2;  // s after going off

  engine::Ref<engine::GameObject> explosion;

  void OnTriggerEnter(engine::Collider* other) override;
};
