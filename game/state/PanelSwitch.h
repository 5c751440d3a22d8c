#pragma once
// Lets a button show or hide a panel: put it on the panel and wire the button to Show or Hide
// (the pause panel of a level opens and closes this way, next to the level manager's calls).
#include "engine/core/Behaviour.h"

class PanelSwitch : public engine::Behaviour {
  NAVAL_COMPONENT(PanelSwitch, engine::Behaviour)

 public:
  void Show();
  void Hide();
};
