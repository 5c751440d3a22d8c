#pragma once
// A training step done once the player has sailed right or ahead for `movementTime` seconds in
// all (left and astern do not count).
//
// Scene key: "movementTime" seconds of game time.
#include "game/tutorials/Tutorial.h"

class MovementTutorial : public Tutorial {
  NAVAL_COMPONENT(MovementTutorial, Tutorial)

 public:
  float movementTime = 0;
  float timer = 0;

  void CheckIfHappening() override;
};
