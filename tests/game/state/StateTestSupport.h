#pragma once
// Helpers of the level-state tests: a private progress store per test and a fresh launch state.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/PlayerPrefs.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

namespace state_test {

// A fresh directory under the system temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "naval-state-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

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
