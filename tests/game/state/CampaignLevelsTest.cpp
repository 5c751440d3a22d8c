// The campaign's levels as authored in the level scene: what each instruction promises is there,
// and the levels' own rules (the vessel a level is sailed in, the storm, the chase) hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/naval/Health.h"
#include "engine/core/Lifetime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/state/Chase.h"
#include "game/state/Checkpoints.h"
#include "game/transformer/Character.h"

namespace level_test {
namespace {

using engine::GameObject;

// Every clock an instruction quotes is its level's own; a level without a clock quotes none. The
// first two levels of mode 2 run shorter clocks on medium and hard, so they quote none either.
TEST_F(LevelFlow, EveryInstructionQuotesItsOwnClockOrNone) {
  Play(1, 0, 1);
  struct Track {
    int mode;
    const std::vector<Level_Data>& records;
  };
  for (const Track& track : {Track{1, level().LevelsMode1}, Track{2, level().LevelsMode2}}) {
    ASSERT_EQ(track.records.size(), 10u);
    for (size_t i = 0; i < track.records.size(); ++i) {
      const Level_Data& record = track.records[i];
      SCOPED_TRACE("mode " + std::to_string(track.mode) + " level " + std::to_string(i + 1));
      const bool quotes = record.Instruction.find(" seconds") != std::string::npos;
      const bool tightened = track.mode == 2 && i < 2;
      if (!record.isTimeBased || tightened) {
        EXPECT_FALSE(quotes) << record.Instruction;
      } else if (quotes) {
        const std::string clock = std::to_string(static_cast<int>(record.LevelTime)) + " seconds";
        EXPECT_NE(record.Instruction.find(clock), std::string::npos) << record.Instruction;
      }
    }
  }
}

// The first mission's text counts what the level holds: its buoys and its practice targets, which
// together are all its objectives, and the targets are unarmed.
TEST_F(LevelFlow, TheFirstMissionQuotesItsOwnBuoysAndTargets) {
  Play(1, 0, 1);
  GameObject* mission = GameObject::Find("Levels/Mode1/Level1");
  ASSERT_TRUE(mission);
  const auto buoys = mission->GetComponentsInChildren<Checkpoints>(true);
  const auto targets = mission->GetComponentsInChildren<AIBattleShip>(true);
  const char* words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  ASSERT_GT(buoys.size(), 0u);
  ASSERT_GT(targets.size(), 0u);
  ASSERT_LT(std::max(buoys.size(), targets.size()), std::size(words));
  const Level_Data& record = level().LevelsMode1[0];
  EXPECT_EQ(record.Objective, static_cast<int>(buoys.size() + targets.size()));
  EXPECT_NE(record.Instruction.find(std::string(words[buoys.size()]) + " marker buoys"), std::string::npos)
      << record.Instruction;
  EXPECT_NE(record.Instruction.find(std::string(words[targets.size()]) + " practice targets"), std::string::npos)
      << record.Instruction;
  for (AIBattleShip* target : targets) {
    SCOPED_TRACE(target->gameObject()->name);
    ASSERT_TRUE(target->battleShip.get());
    EXPECT_EQ(target->battleShip->Type, BattleShip::ShipType::Enemy) << "its sinking counts";
    EXPECT_EQ(target->battleShip->misslePref.get(), nullptr) << "it never shoots back";
  }
}

// The submarine pens are sailed in the submarine whichever ship was picked, the first mission's
// gunnery trial in the battleship; other levels keep the pick.
TEST_F(LevelFlow, LevelsSailedInOneVesselHandItOverAndOthersKeepTheChosenShip) {
  struct Case {
    int mode;
    int level;
    int picked;
    const char* sailed;
    const char* idle;
  };
  for (const Case& c : {Case{2, 8, 1, "Player/Ship2", "Player/Ship1"}, Case{2, 7, 1, "Player/Ship1", "Player/Ship2"},
                        Case{1, 1, 2, "Player/Ship1", "Player/Ship2"}, Case{1, 3, 2, "Player/Ship2", "Player/Ship1"}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    Play(c.mode, 0, c.level, true, c.picked);
    EXPECT_TRUE(Shown(c.sailed));
    EXPECT_FALSE(Shown(c.idle));
    Character* machine = Character::Find();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->currentController.get(), GameObject::Find(c.sailed));
    EXPECT_EQ(GameManager::Instance().ShipSelected, c.picked) << "the player's pick stands for the next level";
  }
}

// The storm level turns the sea rough and the light dim; the level before it is calm.
TEST_F(LevelFlow, TheStormLevelRoughensTheSeaAndDimsTheSun) {
  Play(1, 0, 8);
  auto* sea = GameObject::Find("World/Sea")->GetComponent<engine::MeshRenderer>();
  const float calm = sea->sharedMaterial()->HasProperty("_WaveHeight") ? sea->sharedMaterial()->GetFloat("_WaveHeight") : 0;
  const float daylight = GameObject::Find("Sun")->GetComponent<engine::Light>()->intensity;

  Play(1, 0, 9);
  sea = GameObject::Find("World/Sea")->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(sea->sharedMaterial()->HasProperty("_WaveHeight"));
  EXPECT_GT(sea->sharedMaterial()->GetFloat("_WaveHeight"), calm + 0.5f);
  EXPECT_LT(GameObject::Find("Sun")->GetComponent<engine::Light>()->intensity, daylight);
  StartPlaying();
  Seconds(1);
  // The rain keeps over the view wherever the camera goes.
  const engine::Vector3 rain = GameObject::Find("Levels/Mode1/Level9/Storm/Weather")->transform()->position();
  const engine::Vector3 eye = GameObject::Find("CameraRig/Pivot/Camera Holder/Main Camera")->transform()->position();
  EXPECT_GT(rain.y, eye.y);
  EXPECT_LT(engine::Vector3::Distance(rain, eye), 40);
}

// The smuggler flees up the strait; coming alongside in the chosen hull catches it and wins.
TEST_F(LevelFlow, TheSmugglerIsCaughtByThePlayersHullAndTheLevelIsWon) {
  Play(1, 0, 7);
  EXPECT_EQ(level().Objectives, 2) << "the smuggler and the gun barge covering its escape";
  StartPlaying();
  Seconds(2);
  GameObject* smuggler = GameObject::Find("Levels/Mode1/Level7/Smuggler");
  ASSERT_TRUE(smuggler);
  EXPECT_GT(smuggler->transform()->position().z, 560) << "it runs";
  EXPECT_FALSE(smuggler->GetComponent<Chase>()->isDone);
  GameObject* ship = GameObject::Find("Player/Ship1");
  ship->transform()->SetPosition(smuggler->transform()->position() - engine::Vector3(0, 0, 10));
  Frames(2);
  EXPECT_TRUE(smuggler->GetComponent<Chase>()->isDone);
  EXPECT_EQ(level().Objectives, 1);
  EXPECT_FALSE(level().ended()) << "the barge still fires";
  GameObject* barge = GameObject::Find("Levels/Mode1/Level7/Lookout");
  ASSERT_TRUE(barge);
  barge->GetComponent<Health>()->TakeDamage(1000);
  Frames(2);
  EXPECT_EQ(level().Objectives, 0);
  EXPECT_TRUE(level().ended());
  EXPECT_FALSE(GameManager::Instance().IsLost());
}

// The harbour's practice float throws itself at the moorings around the basin at the start: out of
// the water, and never off across the harbour.
TEST_F(LevelFlow, TheHarboursPracticeFloatHopsAboutTheBasin) {
  Play(1, 0, 1);
  GameObject* ball = GameObject::Find("Levels/Mode1/Level1/Launcher/Float");
  ASSERT_TRUE(ball);
  const engine::Vector3 start = ball->transform()->position();
  StartPlaying();
  float highest = start.y;
  for (int i = 0; i < 60; ++i) {
    Seconds(0.1f);
    highest = std::max(highest, ball->transform()->position().y);
  }
  EXPECT_GT(highest, start.y + 2) << "it hops out of the water";
  EXPECT_LT(engine::Vector3::Distance(ball->transform()->position(), engine::Vector3(0, 0, 0)), 80) << "about the basin";
}

}  // namespace
}  // namespace level_test
