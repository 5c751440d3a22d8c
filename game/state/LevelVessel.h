#pragma once
// A level sailed in one given vessel whatever ship the player picked (the submarine pens are
// reached only under water), or only instead of the ships that cannot do its work (a submarine
// cannot put the robot ashore on a beach): when the level wakes it puts the player's machine in
// that ship of the level manager's Ships instead of the chosen one. The player's choice itself is
// kept for the levels after it.
//
// Scene keys: ship (the ship number, 1 for the first of Ships), insteadOf (the chosen ships it
// replaces; empty: every other ship).
#include <vector>

#include "engine/core/Behaviour.h"

class LevelVessel : public engine::Behaviour {
  NAVAL_COMPONENT(LevelVessel, engine::Behaviour)

 public:
  int ship = 2;
  std::vector<int> insteadOf;

  void Awake() override;
};
