/*
 * Turns a key press into a click on the pause button of the same object, after ruling out the
 * moments when something else owns the key.
 */
#include "game/state/PauseKey.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UINavigation.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(PauseKey) {}

void PauseKey::Update() {
  if (!engine::Input::GetKeyDown("Escape") && !engine::Input::GetKeyDown("GamepadStart")) return;
  // A frozen level (briefing, pause, end) has its own panel answering the key.
  if (engine::Time::timeScale() == 0) return;
  if (auto* nav = engine::World::Current().FindSystem<engine::UINavigation>(); nav && nav->cancelUsed()) return;
  // Needed apart from the time scale test, which lets an ended level through while its clock still
  // runs.
  if (LevelManager* level = LevelManager::Instance(); level && level->ended()) return;
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Invoke();
}
