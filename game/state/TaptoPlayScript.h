#pragma once
// The loading screen's play button: opens the main menu.
#include "engine/core/Behaviour.h"

class TaptoPlayScript : public engine::Behaviour {
  NAVAL_COMPONENT(TaptoPlayScript, engine::Behaviour)

 public:
  // Loads the scene named "MainMenu" (a button's click).
  void LoadMenuScene();
};
