// Two games in one process, stepped in turns frame by frame, play exactly as each does alone:
// every singleton, setting and random number belongs to its own World, and so does the order in
// which a blast strikes the hulls around it (object ids come from the whole process).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"
#include "game/bot/LevelBot.h"

namespace level_test {
namespace {

constexpr int kFrames = 360;  // 12 s of play at kStep

// One launch straight into a level, with its own store and a fixed seed.
struct Game {
  Game(int mode, int difficulty, int levelNumber) : world(std::make_unique<engine::World>()), input(*world) {
    engine::WorldScope in(*world);
    world->SetSeed(77);
    engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentMode = mode;
    game.DifficultyLevel = difficulty;
    game.CurrentLevel = levelNumber;
    game.ShipSelected = 1;
    loaded = world->LoadSceneNow("GamePlay");
  }
  // The player's hands: dismiss the instruction, then full ahead on a weaving course.
  void Frame(int frame) {
    {
      engine::WorldScope in(*world);
      if (frame == 10)
        if (engine::GameObject* play = engine::GameObject::Find("Canvas/InstructionPanel/PlayButton"))
          play->GetComponent<engine::Button>()->Press();
      input.SetAxis("Vertical", 1);
      input.SetAxis("Horizontal", (frame / 45) % 2 ? 0.6f : -0.4f);
    }
    Step(kStep);
  }
  // The level bot at the controls instead, from the next frame on.
  LevelBot& Bot() {
    engine::WorldScope in(*world);
    if (!bot) bot = engine::GameObject::Create("Level bot")->AddComponent<LevelBot>();
    return *bot;
  }
  void Step(float dt) {
    world->Step(dt);
    hashes.push_back(world->StateHash());
  }

  std::unique_ptr<engine::World> world;
  engine::ScriptedInput input;
  LevelBot* bot = nullptr;
  bool loaded = false;
  std::vector<std::uint64_t> hashes;
};

std::vector<std::uint64_t> PlayAlone(int levelNumber) {
  Game game(1, 0, levelNumber);
  EXPECT_TRUE(game.loaded);
  for (int f = 0; f < kFrames; ++f) game.Frame(f);
  return game.hashes;
}

TEST_F(LevelFlow, TwoLevelsSteppedInTurnsMatchEachPlayedAlone) {
  const std::vector<std::uint64_t> first = PlayAlone(1);
  const std::vector<std::uint64_t> second = PlayAlone(2);
  ASSERT_EQ(first.size(), static_cast<size_t>(kFrames));
  EXPECT_NE(first, second) << "two different levels should not hash alike";
  EXPECT_NE(first[kFrames / 2], first[kFrames - 1]) << "the hash should follow the play";

  Game a(1, 0, 1), b(1, 0, 2);
  ASSERT_TRUE(a.loaded && b.loaded);
  for (int f = 0; f < kFrames; ++f) {
    a.Frame(f);
    b.Frame(f);
    ASSERT_EQ(a.hashes.back(), first[f]) << "level 1 went its own way at frame " << f;
    ASSERT_EQ(b.hashes.back(), second[f]) << "level 2 went its own way at frame " << f;
  }
  {
    engine::WorldScope in(*a.world);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  }
  engine::WorldScope in(*b.world);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

// The battles: the level bot fights in frames of a tenth of a second (as naval --bot does), shells
// and missiles bursting among the hulls, until the level ends or kBattleFrames.
constexpr float kBotFrame = 0.1f;
constexpr int kBattleFrames = 1200;
// Two of the hard battles where blasts strike two hulls at once, and in another order than their ids.
constexpr int kBattleMode = 2, kBattleDifficulty = 2, kBattleLevel = 10;
constexpr int kOtherDifficulty = 2, kOtherLevel = 5;

struct Battle {
  std::vector<std::uint64_t> hashes;
  int bursts = 0;  // shells and missiles that burst on something ("Collided - ...")
  bool won = false;
};

Battle FightAlone(const engine::LogCapture& log, int difficulty, int levelNumber) {
  const size_t before = log.Lines().size();
  Game game(kBattleMode, difficulty, levelNumber);
  EXPECT_TRUE(game.loaded);
  LevelBot& bot = game.Bot();
  for (int f = 0; f < kBattleFrames && !bot.result().finished; ++f) game.Step(kBotFrame);
  Battle battle{game.hashes, 0, bot.result().won};
  for (size_t i = before; i < log.Lines().size(); ++i)
    if (log.Lines()[i].text.starts_with("Collided - ")) ++battle.bursts;
  return battle;
}

TEST_F(LevelFlow, TwoBattlesSteppedInTurnsMatchEachFoughtAlone) {
  const Battle first = FightAlone(log, kBattleDifficulty, kBattleLevel);
  const Battle second = FightAlone(log, kOtherDifficulty, kOtherLevel);
  ASSERT_TRUE(first.won && second.won) << "the bot should win both battles";
  EXPECT_GT(first.bursts, 20) << "the battle should see shells burst among the hulls";
  EXPECT_GT(second.bursts, 20) << "the battle should see shells burst among the hulls";

  Game a(kBattleMode, kBattleDifficulty, kBattleLevel), b(kBattleMode, kOtherDifficulty, kOtherLevel);
  ASSERT_TRUE(a.loaded && b.loaded);
  a.Bot();
  b.Bot();
  const size_t frames = std::max(first.hashes.size(), second.hashes.size());
  for (size_t f = 0; f < frames; ++f) {
    if (f < first.hashes.size()) {
      a.Step(kBotFrame);
      ASSERT_EQ(a.hashes.back(), first.hashes[f]) << "the first battle went its own way at frame " << f;
    }
    if (f < second.hashes.size()) {
      b.Step(kBotFrame);
      ASSERT_EQ(b.hashes.back(), second.hashes[f]) << "the second battle went its own way at frame " << f;
    }
  }
}

}  // namespace
}  // namespace level_test
