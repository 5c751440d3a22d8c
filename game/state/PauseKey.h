#pragma once
// The keyboard's and gamepad's way to the level's pause button when the UI cannot press it: while
// the HUD is hidden (the opening flyover and other cutscenes make it not interactable), Escape and
// the gamepad's Start still pause a running level, through the same calls as a tap on the button.
// Sits on the pause button; the UI's own back key handling goes first, so one press never
// pauses and resumes at once.
#include "engine/core/Behaviour.h"

class PauseKey : public engine::Behaviour {
  NAVAL_COMPONENT(PauseKey, engine::Behaviour)

 public:
  void Update() override;
};
