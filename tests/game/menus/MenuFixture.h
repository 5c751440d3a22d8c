#pragma once
// The menus under test, read from their scene files: a fresh install (a private progress store and
// settings file, a fresh launch state), a 1280x720 screen, a fixed clock, and a player who clicks
// the buttons where they are drawn and presses keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "game/menus/LocalClock.h"
#include "tests/support/TempDir.h"

namespace menu_test {

inline constexpr float kStep = 1.0f / 30;  // s, one frame

class MenuFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new World over the same store and settings file: the game started again, with a fresh
  // launch state (GameManager); `wipeStore` empties the store first (a fresh install).
  void Relaunch(bool wipeStore = false);

  void Frames(int n) { world->Run(n, kStep); }
  // Loads a scene directly and runs its first frame.
  void Open(const std::string& scene);
  // Runs frames until `scene` is the active scene and has run a frame (fails after 60).
  void WaitForScene(const std::string& scene);
  std::string ActiveScene() const;

  // The player clicks where the button at `path` is drawn: press, a frame, release, a frame.
  void Click(const std::string& path);
  // A key pressed and released over two frames.
  void Key(const std::string& key);
  bool Shown(const std::string& path) const;
  std::string TextOf(const std::string& path) const;
  // The control the keys are on now (its object's name), or empty.
  std::string Focused() const;

  // The first patrol opens on a flyover that locks the level's controls for 6 s of play.
  void WaitOutOpeningFlyover() { Frames(static_cast<int>(6.5f / kStep)); }
  // Error lines of the game, leaving out the ad manager's notes that it has no ad ready (the
  // phone here is offline).
  int GameErrorCount() const;
  // Claims the daily reward if its popup is up (a fresh install opens on it).
  void ClaimDailyRewardIfShown();

  LocalDateTime now{2026, 3, 10, 12, 0, 0};

  test_support::TempDir dir;
  std::string storePath = dir.File("progress.db");
  std::string settingsPath = dir.File("config/settings.json");
  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::ScriptedInput> input;
};

}  // namespace menu_test
