#pragma once
// Hides the panel it sits on `closeTime` seconds of real time after each time it is shown (toasts
// and notices that need no button).
//
// Scene keys: "closeTime" (seconds, 3).
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class AutoClose : public engine::Behaviour {
  NAVAL_COMPONENT(AutoClose, engine::Behaviour)

 public:
  float closeTime = 3;

  void OnEnable() override;

 private:
  engine::Routine CloseLater();
};
