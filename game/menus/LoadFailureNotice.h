#pragma once
// Tells the player, on the screen they are still on, that the scene they asked for could not be
// opened. Put it on a panel holder of every menu canvas; it shows `panel` (which carries an
// AutoClose) with the scene's name in `message`.
//
// Scene keys: "panel" (the notice panel, inactive at first), "message" (its text).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class LoadFailureNotice : public engine::Behaviour {
  NAVAL_COMPONENT(LoadFailureNotice, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> message;

  void Update() override;
};
