#pragma once
// The hub of the player's transforming machine, as far as the sea forms need it today: the type
// label that decides whether the player's battleship can die, the crosshair the battleship shows
// while aiming and the form in play, which the radar follows. The form switching, the health bars
// and the auto-aim join with the robot forms.
//
// Scene keys: currenctControllerType ["Submarine"]: the machine's type label ("Ship" lets the
// player's and allied battleships die), crossHiar: the HUD crosshair, currentController: the form
// in play (the vessel that enters play records itself here).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class Character : public engine::Behaviour {
  NAVAL_COMPONENT(Character, engine::Behaviour)

 public:
  std::string currenctControllerType = "Submarine";
  engine::Ref<engine::RectTransform> crossHiar;
  engine::Ref<engine::GameObject> currentController;

  // The recorded hub, else the first found in the loaded scenes (then recorded); null, with the
  // line "Has No Player Character Script In The Scene", when there is none.
  static Character* Instance();
  // The recorded or found hub without the log line, for callers that work without one.
  static Character* Find();

  // Shows or hides the crosshair.
  void ShowCrosshair(bool shown);

  void Awake() override;

 private:
  static engine::PerWorld<engine::Ref<Character>> _instance;
};
