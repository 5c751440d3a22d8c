#pragma once
// The HUD's parts that depend on the form in play: the throttle bar and the missile button only for
// the submarine (the battleship's speed is set by W and S, and it carries no missiles; the level
// still decides whether the button is there at all), and the weapon panel for the sea
// forms, with the weapon's name, READY or LOADING and its reload filling up. The robot has its
// own controls (TransformerHUD), and a city level's craft has no weapons, so the panel and the bar
// give way for them.
//
// Scene keys: "throttleBar", "weaponPanel" (objects); "missileButton" (the button's canvas group,
// faded out and locked for other forms); "weaponName", "weaponState" (texts); "reloadFill" (a
// filled image).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class VesselHud : public engine::Behaviour {
  NAVAL_COMPONENT(VesselHud, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> throttleBar;
  engine::Ref<engine::GameObject> weaponPanel;
  engine::Ref<engine::CanvasGroup> missileButton;
  engine::Ref<engine::Text> weaponName;
  engine::Ref<engine::Text> weaponState;
  engine::Ref<engine::Image> reloadFill;

  void LateUpdate() override;
};
