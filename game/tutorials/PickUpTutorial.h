#pragma once
// A training step done once ammunition was picked up ("AmmoPick") while the step's object was
// active, before or after it became the current step.
#include "game/tutorials/Tutorial.h"

class PickUpTutorial : public Tutorial {
  NAVAL_COMPONENT(PickUpTutorial, Tutorial)

 public:
  int ammoId = 0;
  bool picked = false;

  void OnEnable() override;
  void OnDisable() override;
  void CheckIfHappening() override;
  void OnAmmoPicked();
};
