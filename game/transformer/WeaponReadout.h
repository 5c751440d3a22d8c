#pragma once
// The robot HUD's line about the gun in hand: its name and the rounds left ("Laser Rifle  38").
// The count may run below zero; the gun keeps firing.
//
// Scene keys: robot (the robot's state manager), label (the text to write; default: the one on
// this object).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace MTP {
class StatesManager;
}

class WeaponReadout : public engine::Behaviour {
  NAVAL_COMPONENT(WeaponReadout, engine::Behaviour)

 public:
  engine::Ref<MTP::StatesManager> robot;
  engine::Ref<engine::Text> label;

  // "LaserRifle" -> "Laser Rifle".
  static std::string DisplayName(const std::string& name);

  void Awake() override;
  void LateUpdate() override;
};
