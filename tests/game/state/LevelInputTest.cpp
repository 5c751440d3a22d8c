// The level's own buttons and keys as a player at a desktop uses them: scripted clicks and key
// presses through the real level scene. A click on a button belongs to the button (never to the
// guns), Escape pauses and resumes from play, and on the briefing and result panels it leaves for
// the main menu.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameManager.h"

namespace level_test {
namespace {

class LevelInput : public LevelFlow {
 protected:
  // The centre of an on-screen object, in screen pixels.
  engine::Vector2 CentreOf(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
    return go ? engine::RectTransform::FrameOf(go).rect.center() : engine::Vector2{};
  }
  // A left click (press, a frame, release, a frame) at `where`.
  void ClickAt(engine::Vector2 where) {
    in.Click(where);
    Frames(1);
    in.MouseUp();
    Frames(1);
  }
  void Key(const char* key) {
    in.PressKey(key);
    Frames(1);
    in.ReleaseKey(key);
    Frames(1);
  }
  bool Paused() { return Shown("Canvas/PausePanel") && engine::Time::timeScale() == 0; }
  bool Playing() { return !Shown("Canvas/PausePanel") && engine::Time::timeScale() == 1; }
  std::string SceneName() { return engine::SceneManager::GetActiveScene()->name; }

  engine::ScriptedInput in;
};

TEST_F(LevelInput, AClickOnThePauseButtonPausesAndFiresNothing) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);  // past the opening flyover, and the guns have long reloaded
  const int shotsBefore = log.Count("Fire");
  ClickAt(CentreOf("Canvas/HUD/PauseButton"));
  EXPECT_TRUE(Paused());
  EXPECT_EQ(log.Count("Fire"), shotsBefore) << "the click on the pause button fired the guns";

  ClickAt(CentreOf("Canvas/PausePanel/ResumeButton"));
  EXPECT_TRUE(Playing());
  EXPECT_EQ(log.Count("Fire"), shotsBefore) << "the click on the resume button fired the guns";

  // A click on open water is still a shot.
  ClickAt({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f});
  EXPECT_EQ(log.Count("Fire"), shotsBefore + 1);
}

TEST_F(LevelInput, EscapePausesAndResumesFromPlayEveryTime) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);
  for (int round = 0; round < 3; ++round) {
    Key("Escape");
    EXPECT_TRUE(Paused()) << "round " << round;
    Key("Escape");
    EXPECT_TRUE(Playing()) << "round " << round;
  }
  // While aiming, after a shot, and with a key held for steering.
  Key("Mouse1");
  ClickAt({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f});
  in.PressKey("W");
  Frames(3);
  Key("Escape");
  EXPECT_TRUE(Paused());
  Key("Escape");
  EXPECT_TRUE(Playing());
  in.ReleaseKey("W");
}

TEST_F(LevelInput, EscapeSkipsTheOpeningFlyoverThenPauses) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(1);  // the flyover runs with the HUD, and its pause button, hidden
  ASSERT_TRUE(Shown("Canvas/SkipCutscene/Button"));
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/SkipCutscene/Button")) << "the first Escape skips the flyover";
  EXPECT_TRUE(Playing());
  Key("Escape");
  EXPECT_TRUE(Paused());
  Key("Escape");
  EXPECT_TRUE(Playing());
}

TEST_F(LevelInput, EscapeAndStartPauseWhileTheHudIsHidden) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);
  // Whatever hides the HUD (a cutscene's camera, say) leaves the pause button out of the UI's reach.
  auto* hud = engine::GameObject::Find("Canvas/HUD")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(hud, nullptr);
  hud->interactable = false;
  hud->alpha = 0;
  for (const char* key : {"Escape", "GamepadStart"}) {
    Key(key);
    EXPECT_TRUE(Paused()) << key;
    Key(key);
    EXPECT_TRUE(Playing()) << key;
  }
}

TEST_F(LevelInput, EscapeOnTheBriefingLeavesForTheMainMenu) {
  Play(1, 0, 1);
  ASSERT_TRUE(Shown("Canvas/InstructionPanel"));
  Key("Escape");
  Frames(1);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(LevelInput, EscapeOnTheResultPanelsLeavesForTheMainMenu) {
  for (bool won : {true, false}) {
    Play(1, 0, 1);
    StartPlaying();
    Seconds(7);
    if (won) {
      FulfilObjectives();
    } else {
      GameManager::Instance().GameStatus = GameManager::Loose;
      level().OnLevelCheck();
    }
    Frames(2);
    ASSERT_TRUE(Shown(won ? "Canvas/LevelCompletePanel" : "Canvas/LevelFailedPanel"));
    Key("Escape");
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu") << (won ? "won" : "lost");
  }
}

}  // namespace
}  // namespace level_test
