// Two games in one process, stepped in turns frame by frame, play exactly as each does alone:
// every singleton, setting and random number belongs to its own World.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"

namespace level_test {
namespace {

constexpr int kFrames = 360;  // 12 s of play at kStep

// One launch straight into a level of mode 1, with its own store and a fixed seed.
struct Game {
  explicit Game(int levelNumber) : world(std::make_unique<engine::World>()), input(*world) {
    engine::WorldScope in(*world);
    world->SetSeed(77);
    engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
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
    world->Step(kStep);
    hashes.push_back(world->StateHash());
  }

  std::unique_ptr<engine::World> world;
  engine::ScriptedInput input;
  bool loaded = false;
  std::vector<std::uint64_t> hashes;
};

std::vector<std::uint64_t> PlayAlone(int levelNumber) {
  Game game(levelNumber);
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

  Game a(1), b(2);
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

}  // namespace
}  // namespace level_test
