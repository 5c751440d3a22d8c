#pragma once
// The submarine's HUD objects, grouped for the scene: the HUD root, the stick, the player's and
// the enemies' health bars. No behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SubmarineUI : public engine::Behaviour {
  NAVAL_COMPONENT(SubmarineUI, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> submarineUI;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> playerhealth;
  engine::Ref<engine::GameObject> enmeyhealth;
};
