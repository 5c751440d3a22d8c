#include "game/shared/SceneLink.h"

#include <algorithm>

#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

NAVAL_REFLECT(SceneLink) {
  r.Field("backScene", &SceneLink::backScene);
  r.Method("Load", &SceneLink::Load).Method("PlaySavedLevel", &SceneLink::PlaySavedLevel).Method("Quit", &SceneLink::Quit);
}

void SceneLink::Load(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void SceneLink::PlaySavedLevel() {
  GameManager& game = GameManager::Instance();
  // As if the level list had been passed: the level scene plays the choices, not its start values.
  game.SessionStatus = 1;
  game.CurrentLevel = std::max(1, Preferences::Instance().Track(game.CurrentMode, game.DifficultyLevel));
  // The first ship is always owned.
  if (game.ShipSelected < 1) game.ShipSelected = 1;
  Load("GamePlay");
}

void SceneLink::Quit() { engine::Application::Quit(); }

void SceneLink::Start() { engine::Time::SetTimeScale(1); }

void SceneLink::Update() {
  if (!backScene.empty() && engine::Input::GetKeyDown("Escape")) Load(backScene);
}
