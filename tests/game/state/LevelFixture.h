#pragma once
// The level scene under test, read from assets/scenes/GamePlay.json: a world with the menu and
// level scenes registered, a private
// progress store, a fixed frame step and a recorder that notes the level's state every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/LevelManager.h"

namespace level_test {

inline constexpr float kStep = 1.0f / 30;  // s, one frame

// One frame of the level as the player would see it, noted at the end of the frame.
struct Moment {
  int frame = 0;
  float timeScale = 1;
  float levelTime = 0;
  int objectives = 0;
  bool instruction = false;
  bool completePanel = false;
  bool failedPanel = false;
  bool countdownSound = false;  // the countdown sound's object is on
  bool music = false;           // the background music's object is on
  bool jingle = false;          // the end jingle plays
  bool audioPaused = false;     // the global sound pause holds
  std::string clock;  // the countdown text
  bool clockRed = false;
  bool lost = false;
};

class LevelRecorder : public engine::Behaviour {
  NAVAL_COMPONENT(LevelRecorder, engine::Behaviour)

 public:
  std::vector<Moment> moments;
  void LateUpdate() override;
  // The first recorded frame where `pred` holds, or null.
  template <class Pred>
  const Moment* First(Pred pred) const {
    for (const Moment& m : moments)
      if (pred(m)) return &m;
    return nullptr;
  }
};

class LevelFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the level scene as the level list does, with ship number `ship` chosen, and runs its
  // first frame unless told not to.
  void Play(int mode, int difficulty, int level, bool runFirstFrame = true, int ship = 1);
  // Runs frames of kStep.
  void Frames(int n) { world.Run(n, kStep); }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
  // Dismisses the instruction as the player's tap on its button does.
  void StartPlaying();
  // Taps the button at `buttonPath`, which must be on screen.
  void Press(const char* buttonPath);
  // Reports every open objective done, as the level's gameplay does.
  void FulfilObjectives();

  LevelManager& level() { return *LevelManager::Instance(); }
  bool Shown(const char* path) const;
  LevelRecorder& recorder();

  state_test::TempDir dir;
  std::string storePath = dir.File("progress.db");
  engine::LogCapture log;
  engine::World world;
};

}  // namespace level_test
