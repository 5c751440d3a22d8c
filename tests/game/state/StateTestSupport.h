#pragma once
// Helpers of the level-state tests: a private progress store per test and a fresh launch state.
#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "tests/support/TempDir.h"

namespace state_test {

using test_support::TempDir;

// The state of a fresh launch: the choices of GameManager back to their first values, and the
// progress store moved to `storePath` with Preferences re-read from it.
inline void FreshLaunch(const std::string& storePath, bool wipeStore) {
  engine::PlayerPrefs::SetLocation(storePath);
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = 1;
  game.GameStatus.clear();
  game.SessionStatus = 0;
  game.IsGameStart = false;
  game.DifficultyLevel = 0;
  game.ShipSelected = 0;
  game.gameover = false;
  game.isGamePause = false;
  game.CurrentMode = 1;
  if (wipeStore) Preferences::Instance().Reset();
  else Preferences::Instance().Load();
}

}  // namespace state_test
