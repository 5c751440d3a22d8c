// Whole journeys through the real scenes, as a player makes them: from the loading screen through
// the main menu, ship selection and level selection into a level and back, once with the mouse
// and once with the keyboard alone.
#include "MenuFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"

namespace menu_test {
namespace {

class MenuJourney : public MenuFlow {
 protected:
  // Presses `key` until the focus is on `name` (at most ten times).
  void MoveFocusTo(const std::string& name, const std::string& key) {
    for (int i = 0; i < 10 && Focused() != name; ++i) Key(key);
    ASSERT_EQ(Focused(), name) << "pressing " << key;
  }
  bool Interactable(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->GetComponent<engine::Button>()->IsInteractable();
  }
};

TEST_F(MenuJourney, FreshInstallToLevelOneOfModeOneWithTheMouse) {
  Open("Tap_to_play");
  Click("Canvas/TapButton");
  WaitForScene("MainMenu");
  // A fresh install greets the player with the first daily reward.
  ASSERT_TRUE(Shown("Canvas/DailyRewardDialog"));
  Click("Canvas/DailyRewardDialog/Window/ClaimButton");
  EXPECT_FALSE(Shown("Canvas/DailyRewardDialog"));
  EXPECT_EQ(Preferences::Instance().Coins(), 100);

  Click("Canvas/PlayButton");
  WaitForScene("VehicleSelection");
  EXPECT_EQ(TextOf("Canvas/PricePanel/Price"), "Owned");
  EXPECT_EQ(TextOf("Canvas/CoinPanel/Coins"), "100");
  Click("Canvas/ContinueButton");
  WaitForScene("LevelSelect");
  EXPECT_EQ(GameManager::Instance().SessionStatus, 1);

  Click("Canvas/ModePanel/Mode1Button");
  ASSERT_TRUE(Shown("Canvas/LevelsPanel"));
  EXPECT_FALSE(Shown("Canvas/DifficultyPanel")) << "mode 1 has no difficulties";
  EXPECT_TRUE(Interactable("Canvas/LevelsPanel/Level1"));
  EXPECT_FALSE(Interactable("Canvas/LevelsPanel/Level2"));
  EXPECT_TRUE(Shown("Canvas/LevelsPanel/Level2/UnlockBadge")) << "the badge sits on the first locked level";
  Click("Canvas/LevelsPanel/Level1");
  EXPECT_TRUE(Shown("Canvas/LoadScreen"));
  WaitForScene("GamePlay");

  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->Current, 1);
  EXPECT_EQ(GameManager::Instance().CurrentMode, 1);
  EXPECT_EQ(GameManager::Instance().ShipSelected, 1);
  EXPECT_TRUE(Shown("Player/Ship1"));
  EXPECT_TRUE(Shown("Levels/Mode1/Level1"));

  // Into play, then Escape: the pause panel (the game freezes, so the front end frees the pointer),
  // and its menu button leads back to an unfrozen main menu.
  Click("Canvas/InstructionPanel/PlayButton");
  ASSERT_EQ(engine::Time::timeScale(), 1);
  WaitOutOpeningFlyover();
  Key("Escape");
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/PausePanel")) << "Escape again resumes";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Key("Escape");
  ASSERT_TRUE(engine::AudioListener::pause) << "the pause panel holds the sound";
  Click("Canvas/PausePanel/MenuButton");
  WaitForScene("MainMenu");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::AudioListener::pause) << "the menu is audible again";
  EXPECT_FALSE(Shown("Canvas/DailyRewardDialog")) << "claimed today already";
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(MenuJourney, ModeTwoHardLevelOneFromTheMenus) {
  Open("MainMenu");
  ClaimDailyRewardIfShown();
  Click("Canvas/PlayButton");
  WaitForScene("VehicleSelection");
  Click("Canvas/ContinueButton");
  WaitForScene("LevelSelect");
  Click("Canvas/ModePanel/Mode2Button");
  ASSERT_TRUE(Shown("Canvas/DifficultyPanel"));
  EXPECT_FALSE(Shown("Canvas/ModePanel"));
  // Back and forth along the same path.
  Click("Canvas/DifficultyPanel/BackButton");
  ASSERT_TRUE(Shown("Canvas/ModePanel"));
  Click("Canvas/ModePanel/Mode2Button");
  Click("Canvas/DifficultyPanel/HardButton");
  ASSERT_TRUE(Shown("Canvas/LevelsPanel"));
  Click("Canvas/LevelsPanel/BackButton");
  ASSERT_TRUE(Shown("Canvas/DifficultyPanel")) << "mode 2 goes back to its difficulties";
  Click("Canvas/DifficultyPanel/HardButton");
  Click("Canvas/LevelsPanel/Level1");
  WaitForScene("GamePlay");

  const GameManager& game = GameManager::Instance();
  EXPECT_EQ(game.CurrentMode, 2);
  EXPECT_EQ(game.DifficultyLevel, 2);
  EXPECT_EQ(LevelManager::Instance()->Current, 1);
  EXPECT_EQ(LevelManager::Instance()->d, "_H");
  EXPECT_TRUE(Shown("Levels/Mode2/Level1"));
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(MenuJourney, KeyboardAloneFromTheLoadingScreenIntoALevelAndBack) {
  Open("Tap_to_play");
  Key("Return");  // the screen's one button
  WaitForScene("MainMenu");

  // The daily reward popup covers the menu: the keys reach only its buttons, and the focus is
  // already on the first (the keys were in use).
  EXPECT_EQ(Focused(), "Day1");
  Key("Return");
  ASSERT_FALSE(Shown("Canvas/DailyRewardDialog"));
  // The focus moves on to the menu under it, first button first.
  EXPECT_EQ(Focused(), "PlayButton");
  Key("Return");
  WaitForScene("VehicleSelection");

  MoveFocusTo("ContinueButton", "Tab");
  Key("Return");
  WaitForScene("LevelSelect");

  MoveFocusTo("Mode1Button", "DownArrow");
  Key("Return");
  ASSERT_TRUE(Shown("Canvas/LevelsPanel"));
  MoveFocusTo("Level1", "DownArrow");
  EXPECT_NE(Focused(), "Level2") << "locked levels take no focus";
  Key("Return");
  WaitForScene("GamePlay");
  Frames(1);

  EXPECT_EQ(Focused(), "PlayButton") << "the instruction's button";
  Key("Return");
  EXPECT_FALSE(Shown("Canvas/InstructionPanel"));
  WaitOutOpeningFlyover();
  Key("UpArrow");  // steering: nothing in the level's HUD takes the focus
  Key("Escape");
  ASSERT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(Focused(), "ResumeButton");
  MoveFocusTo("MenuButton", "DownArrow");
  Key("Return");
  WaitForScene("MainMenu");
  EXPECT_EQ(engine::Time::timeScale(), 1);

  // Escape on the main menu asks whether to leave; Escape again stays.
  Key("Escape");
  EXPECT_TRUE(Shown("Canvas/ExitDialog"));
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/ExitDialog"));
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(MenuJourney, GamepadWorksTheMenus) {
  Open("MainMenu");
  ClaimDailyRewardIfShown();
  Key("GamepadDpadDown");  // shows the focus
  EXPECT_EQ(Focused(), "PlayButton");
  MoveFocusTo("SettingsButton", "GamepadDpadDown");
  Key("GamepadA");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  Key("GamepadB");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  EXPECT_FALSE(Shown("Canvas/ExitDialog")) << "the back key closed the panel only";
  // The stick moves too, once per push.
  input->GamepadAxis("GamepadLeftY", -1);
  Frames(1);
  input->GamepadAxis("GamepadLeftY", 0);
  Frames(1);
  EXPECT_EQ(Focused(), "MoreGamesButton");
  Key("GamepadDpadUp");
  Key("GamepadDpadUp");
  EXPECT_EQ(Focused(), "TrainingButton");
  Key("GamepadA");
  WaitForScene("Training");
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(MenuJourney, ASceneThatFailsToLoadIsToldOnScreenAndTheMenuStays) {
  engine::SceneManager::Register("VehicleSelection", 2, [](engine::Scene&) { return false; });
  Open("MainMenu");
  ClaimDailyRewardIfShown();
  Click("Canvas/PlayButton");
  Frames(10);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  ASSERT_TRUE(Shown("Canvas/LoadFailed"));
  EXPECT_NE(TextOf("Canvas/LoadFailed/Box/Text").find("VehicleSelection"), std::string::npos);
  // The notice goes by itself and the menu still works.
  Frames(static_cast<int>(5 / kStep));
  EXPECT_FALSE(Shown("Canvas/LoadFailed"));
  Click("Canvas/SettingsButton");
  EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
}

}  // namespace
}  // namespace menu_test
