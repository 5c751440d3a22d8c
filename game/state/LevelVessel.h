#pragma once
// A level sailed in one given vessel whatever ship the player picked (the submarine pens are
// reached only under water): when the level wakes it puts the player's machine in that ship of the
// level manager's Ships instead of the chosen one. The player's choice itself is kept for the
// levels after it.
//
// Scene key: ship (the ship number, 1 for the first of Ships).
#include "engine/core/Behaviour.h"

class LevelVessel : public engine::Behaviour {
  NAVAL_COMPONENT(LevelVessel, engine::Behaviour)

 public:
  int ship = 2;

  void Awake() override;
};
