#include "game/tutorials/KeyTutorial.h"

#include <algorithm>

#include "engine/core/ReflectionImpl.h"
#include "game/naval/InputManager.h"

NAVAL_REFLECT(KeyTutorial) { r.Field("keys", &KeyTutorial::keys); }

void KeyTutorial::CheckIfHappening() {
  if (InputManager* input = InputManager::Instance()) {
    // The last input stays recorded, so a key listed twice is ticked off again on the next frame.
    auto it = std::find(keys.begin(), keys.end(), input->currentInput);
    if (it != keys.end()) keys.erase(it);
  }
  if (keys.empty()) Done();
}
