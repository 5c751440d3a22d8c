#pragma once
// The level's record of the last named input the player gave ("Fire1", "Fire2", "T"), which the
// training watches to move on. One per level scene:
//   if (InputManager* input = InputManager::Instance()) input->currentInput = "Fire1";
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

class InputManager : public engine::Behaviour {
  NAVAL_COMPONENT(InputManager, engine::Behaviour)

 public:
  std::string currentInput;

  // The recorded one, else the first found in the loaded scenes (then recorded). Without one it
  // logs an error line once per search and answers null.
  static InputManager* Instance();

 private:
  static engine::PerWorld<engine::Ref<InputManager>> _instance;
};
