// The level list of each track: what is open, where the reward badge sits, and what a rewarded ad
// opens.
#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelect.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

namespace menu_test {
namespace {

// Progress is read from the buttons themselves, so these tests fail when the screen shows
// something other than what Preferences holds.
class LevelList : public MenuFlow {
 protected:
  LevelSelect& screen() { return *engine::FindObjectOfType<LevelSelect>(); }
  // Gives the highest level that can be pressed, not a count: with 1 to 3 open it returns 3, and a
  // locked level below an open one would go unnoticed.
  int OpenLevels() {
    int open = 0;
    for (int i = 1; i <= 10; ++i) {
      engine::GameObject* b = engine::GameObject::Find("Canvas/LevelsPanel/Level" + std::to_string(i));
      if (b->GetComponent<engine::Button>()->IsInteractable()) open = i;
    }
    return open;
  }
  // The level whose button carries the badge, or 0.
  int BadgeLevel() {
    for (int i = 1; i <= 10; ++i)
      if (Shown("Canvas/LevelsPanel/Level" + std::to_string(i) + "/UnlockBadge")) return i;
    return 0;
  }
  // Expects the mode panel to be up. Mode 1 ignores the difficulty; mode 2 uses it as an index, so
  // it must be 0, 1 or 2.
  void ChooseTrack(int mode, int difficulty) {
    if (mode == 1) {
      Click("Canvas/ModePanel/Mode1Button");
      return;
    }
    Click("Canvas/ModePanel/Mode2Button");
    const char* names[] = {"EasyButton", "MediumButton", "HardButton"};
    Click(std::string("Canvas/DifficultyPanel/") + names[difficulty]);
  }
};

TEST_F(LevelList, EachTrackShowsItsOwnProgressAndBadge) {
  Preferences& prefs = Preferences::Instance();
  prefs.SetLevelMode2(3);
  prefs.SetLevel(1);
  prefs.SetLevelMedium(10);
  prefs.SetLevelHard(5);
  struct Case {
    int mode, difficulty, open, badge;
    const char* title;  // the grids look alike: the title says which one this is
  } cases[] = {{1, 0, 3, 4, "MODE 1 - PATROLS"}, {2, 0, 1, 2, "MODE 2 - EASY"}, {2, 1, 10, 0, "MODE 2 - MEDIUM"},
               {2, 2, 5, 6, "MODE 2 - HARD"}};
  for (const Case& c : cases) {
    Open("LevelSelect");
    ChooseTrack(c.mode, c.difficulty);
    ASSERT_TRUE(Shown("Canvas/LevelsPanel"));
    EXPECT_EQ(OpenLevels(), c.open) << "mode " << c.mode << " difficulty " << c.difficulty;
    EXPECT_EQ(BadgeLevel(), c.badge) << "mode " << c.mode << " difficulty " << c.difficulty;
    EXPECT_EQ(engine::GameObject::Find("Canvas/LevelsPanel/Title")->GetComponent<engine::Text>()->text, c.title);
  }
}

TEST_F(LevelList, ModeOneSkipsTheDifficultiesBothWays) {
  Open("LevelSelect");
  Click("Canvas/ModePanel/Mode1Button");
  EXPECT_TRUE(Shown("Canvas/LevelsPanel"));
  Click("Canvas/LevelsPanel/BackButton");
  EXPECT_TRUE(Shown("Canvas/ModePanel"));
  EXPECT_FALSE(Shown("Canvas/DifficultyPanel"));
}

TEST_F(LevelList, ARewardedUnlockRaisesOnlyTheChosenTrack) {
  Open("LevelSelect");
  ChooseTrack(2, 1);
  ASSERT_EQ(BadgeLevel(), 2);
  // Without an ad to show, the badge does nothing.
  Click("Canvas/LevelsPanel/Level2/UnlockBadge");
  EXPECT_EQ(Preferences::Instance().LevelMedium(), 1);
  // An ad closed without its reward changes nothing either.
  screen().RewardedVideoSkip();
  Frames(5);
  EXPECT_EQ(Preferences::Instance().LevelMedium(), 1);

  // The reward comes first and the close after it, and the close must not take the unlock back.
  screen().RewardedVideoComplete();
  screen().RewardedVideoSkip();
  Frames(5);
  Preferences& prefs = Preferences::Instance();
  EXPECT_EQ(prefs.LevelMedium(), 2);
  EXPECT_EQ(prefs.Level(), 1);
  EXPECT_EQ(prefs.LevelHard(), 1);
  EXPECT_EQ(prefs.LevelMode2(), 1);
  EXPECT_EQ(OpenLevels(), 2);
  EXPECT_EQ(BadgeLevel(), 3) << "the badge moves on to the next locked level";
  Relaunch();
  EXPECT_EQ(Preferences::Instance().LevelMedium(), 2) << "saved at once";
}

TEST_F(LevelList, TheLoadingBarShowsFullPastNinetyPercent) {
  Open("LevelSelect");
  Click("Canvas/ModePanel/Mode1Button");
  screen().PlayLevel(1);
  screen().StartGame();
  // Set by hand with no frame run before Update, so the bar is worked out from exactly 0.92 and
  // has to read 1, not 0.92.
  screen().async->progress = 0.92f;
  screen().Update();
  EXPECT_EQ(screen().FillBar->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace menu_test
