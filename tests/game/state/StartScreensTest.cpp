// The stand-in start screens, read from their scene files: the start screen leads to the main
// menu, whose buttons open the furthest open level of the saved progress and the showcase.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/BuildList.h"
#include "game/shared/SceneLink.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

namespace level_test {
namespace {

class StartScreens : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    engine::RegisterBuildList();
    engine::SceneManager::Register("DesktopTest", -1, [](engine::Scene&) {
      engine::GameObject::Create("ShowcaseRoot");
      return true;
    });
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name; }
  // Taps a button and runs the frame at whose end the scene it asked for loads.
  void Tap(const char* buttonPath) {
    Press(buttonPath);
    Frames(1);
  }
};

TEST_F(StartScreens, PlayOpensTheFurthestOpenLevelOfTheSavedProgress) {
  Preferences::Instance().SetLevelMode2(3);  // patrol levels 1 to 3 are open
  ASSERT_TRUE(world.LoadSceneNow("Tap_to_play"));
  Frames(1);
  Tap("Canvas/TapButton");
  ASSERT_EQ(ActiveScene(), "MainMenu");

  Tap("Canvas/PlayButton");
  ASSERT_EQ(ActiveScene(), "GamePlay");
  Frames(1);
  EXPECT_EQ(level().Current, 3);
  EXPECT_EQ(GameManager::Instance().ShipSelected, 1) << "the first ship when none was chosen";
  EXPECT_TRUE(Shown("Player/Ship1"));
  EXPECT_TRUE(Shown("Levels/Mode1/Level3"));
  EXPECT_TRUE(Shown("Canvas/InstructionPanel")) << "the level starts under its instruction";
  EXPECT_EQ(engine::Time::timeScale(), 0);

  // The pause panel's menu button comes back to the same menu, which runs unfrozen again.
  StartPlaying();
  Press("Canvas/HUD/PauseButton");
  Tap("Canvas/PausePanel/MenuButton");
  EXPECT_EQ(ActiveScene(), "MainMenu");
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StartScreens, ShowcaseButtonAndBackKeyMoveBetweenScreens) {
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  Frames(1);
  Tap("Canvas/ShowcaseButton");
  ASSERT_EQ(ActiveScene(), "DesktopTest");

  engine::GameObject::Create("Back")->AddComponent<SceneLink>()->backScene = "MainMenu";
  Frames(1);
  engine::ScriptedInput input;
  input.PressKey("Escape");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  input.ReleaseKey("Escape");
  Frames(1);
  input.PressKey("Escape");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu") << "the menu's back key leads nowhere yet";
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace level_test
