#pragma once
// A popup with a four-second countdown ("4 sec", then "3sec" .. "0sec" on game time) that, when it runs out,
// starts the rewarded ad that unlocks the ship shown on the ship selection screen. Hiding the
// popup ends the countdown.
//
// Scene keys: "Vehicles" (the popup unlocks a ship), "timerText" (the countdown text).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class AutoReward : public engine::Behaviour {
  NAVAL_COMPONENT(AutoReward, engine::Behaviour)

 public:
  bool Vehicles = false;
  float timeremaining = 5;
  engine::Ref<engine::Text> timerText;

  // ---- buttons ----
  void WatchVideo();
  void NoThankx();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTime();
  engine::Routine Countdown();
};
