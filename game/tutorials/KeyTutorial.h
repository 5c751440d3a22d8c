#pragma once
// A training step done once the player has given each listed input ("Fire1" fire, "Fire2" aim,
// "T" transform), in any order. One entry is ticked off per frame; an empty list is done at once.
//
// Scene key: "keys" the input names.
#include <string>
#include <vector>

#include "game/tutorials/Tutorial.h"

class KeyTutorial : public Tutorial {
  NAVAL_COMPONENT(KeyTutorial, Tutorial)

 public:
  std::vector<std::string> keys;

  void CheckIfHappening() override;
};
