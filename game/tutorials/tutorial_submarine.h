#pragma once
// The submarine cockpit walkthrough: pointing hands lead the player across three cockpit buttons
// (engine, screen, race); the last one hands over to play with the gameplay camera, controls and
// mini map, and the walkthrough removes itself 4 s later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class tutorial_submarine : public engine::Behaviour {
  NAVAL_COMPONENT(tutorial_submarine, engine::Behaviour)

 public:
  static constexpr float kRemoveAfter = 4;  // seconds after the race button

  int index = 0;
  engine::Ref<engine::GameObject> hand, hand1, hand2;
  engine::Ref<engine::GameObject> button, button1, button2;
  engine::Ref<engine::GameObject> CameraGame;
  engine::Ref<engine::GameObject> submarinecam;
  engine::Ref<engine::GameObject> race;  // its first child shows, its second hides
  engine::Ref<engine::GameObject> lightRed, lightGreen;
  engine::Ref<engine::GameObject> dialogue_box, instruction;
  engine::Ref<engine::CanvasGroup> ondesk;
  engine::Ref<engine::Canvas> minimap2d;

  void Start() override;
  // The cockpit buttons.
  void Engine();
  void LCD();
  void Race();
};
