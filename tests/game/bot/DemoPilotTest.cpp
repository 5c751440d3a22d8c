// The headless demo: a pilot at the keys plays the first levels of the real level scene.
#include <gtest/gtest.h>

#include "tests/game/state/LevelFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Application.h"
#include "game/bot/DemoPilot.h"
#include "game/state/Preferences.h"

namespace level_test {

TEST_F(LevelFlow, TheDemoPilotWinsTheFirstTwoLevelsThroughTheKeysAlone) {
  Play(1, 0, 1);
  auto* pilot = engine::GameObject::Create("pilot")->AddComponent<DemoPilot>();
  pilot->levelsToPlay = 2;
  for (int frame = 0; frame < 60 * 240 && !engine::Application::IsQuitRequested(); ++frame) Frames(1);
  EXPECT_TRUE(engine::Application::IsQuitRequested()) << "the pilot did not finish its levels in four minutes";
  EXPECT_TRUE(log.Has("Demo pilot: level 1 won, 500 coins, 1 won so far"));
  EXPECT_TRUE(log.Has("Demo pilot: level 2 won, 1000 coins, 2 won so far"));
  EXPECT_EQ(Preferences::Instance().Coins(), 1000);
}


// Soak runs: without a count the pilot never quits; it plays each level in turn, won or lost, and
// after the chapter's last level (which would lead to the menu) it starts the chapter again.
TEST_F(LevelFlow, TheEndlessDemoPilotPlaysTheChapterAgainAfterItsLastLevel) {
  Play(1, 0, 1);
  auto* pilot = engine::GameObject::Create("pilot")->AddComponent<DemoPilot>();
  pilot->levelsToPlay = 0;
  auto firstLevelStarts = [&] { return log.Count("Demo pilot: level 1, 8 objectives"); };
  for (int frame = 0; frame < 60 * 900 && firstLevelStarts() < 2; ++frame) Frames(1);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(firstLevelStarts(), 2);
  EXPECT_TRUE(log.HasFragment("Demo pilot: level 5 won") || log.HasFragment("Demo pilot: level 5 lost"));
}

}  // namespace level_test
