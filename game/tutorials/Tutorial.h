#pragma once
// One step of the training: an explanation shown while it is the current step, and a check, run
// every frame while current, of whether the player has done what it explains. Steps register
// with the training when they are created and are found by `order`, not by creation order.
//
// Scene keys: "order" the step's place, from 0; "explanation" the text shown while current.
#include <string>

#include "engine/core/Behaviour.h"

class Tutorial : public engine::Behaviour {
  NAVAL_COMPONENT(Tutorial, engine::Behaviour)

 public:
  int order = 0;
  std::string explanation;

  void Awake() override;
  // Tells the training when the step is done (Training::CompleteTutorial). Nothing here.
  virtual void CheckIfHappening() {}

 protected:
  // Hands the step over to the next one.
  static void Done();
};
