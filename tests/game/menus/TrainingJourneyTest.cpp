// The training as a new player meets it from the main menu: the briefing and the result say what
// it pays, its steps (not the gunboat alone) win it, and NEXT leads on to the ship selection.
#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/TutorialManager.h"

namespace menu_test {
namespace {

using engine::GameObject;

TEST_F(MenuFlow, TheTrainingIsWonByItsStepsPaysWhatItSaysAndLeadsOnToTheShips) {
  Open("MainMenu");
  ClaimDailyRewardIfShown();
  const int coins = Preferences::Instance().Coins();
  Click("Canvas/TrainingButton");
  WaitForScene("Training");
  const std::string briefing = TextOf("Canvas/InstructionPanel/InstructionText");
  EXPECT_NE(briefing.find("500 coins"), std::string::npos) << briefing;
  EXPECT_NE(briefing.find("50 more the first time"), std::string::npos) << briefing;
  Click("Canvas/InstructionPanel/PlayButton");
  EXPECT_EQ(TextOf("Canvas/HUD/ObjectivesText"), "STEPS 5/5");

  // Sinking the gunboat before the steps are done does not end the training.
  BattleShip* gunboat = nullptr;
  for (BattleShip* ship : engine::FindObjectsOfType<BattleShip>())
    if (ship->Type == BattleShip::ShipType::Enemy) gunboat = ship;
  ASSERT_TRUE(gunboat);
  gunboat->GetComponent<Health>()->TakeDamage(1e6f);
  Frames(10);
  LevelManager* level = LevelManager::Instance();
  EXPECT_FALSE(level->ended());
  EXPECT_FALSE(Shown("Canvas/LevelCompletePanel"));

  // The steps done, one by one as the player does them.
  TutorialManager* training = engine::FindObjectOfType<TutorialManager>();
  ASSERT_TRUE(training);
  const int steps = static_cast<int>(training->tutorials.size());
  training->CompleteTutorial();
  Frames(1);
  EXPECT_EQ(TextOf("Canvas/HUD/ObjectivesText"), "STEPS " + std::to_string(steps - 1) + "/" + std::to_string(steps));
  EXPECT_TRUE(Shown("Canvas/HUD/ObjectiveNotice"));
  while (training->currentTutorial) {
    training->CompleteTutorial();
    Frames(1);
  }
  Frames(3);
  ASSERT_TRUE(level->ended());
  ASSERT_TRUE(Shown("Canvas/LevelCompletePanel"));
  EXPECT_EQ(Preferences::Instance().Coins(), coins + 550);
  EXPECT_EQ(TextOf("Canvas/LevelCompletePanel/Reward"), "+550 coins (500 + 50 first-training bonus)");

  // NEXT goes on as the training's own end does.
  Click("Canvas/LevelCompletePanel/NextButton");
  WaitForScene("VehicleSelection");
  EXPECT_FALSE(log.HasFragment("has no level record"));
  EXPECT_EQ(GameErrorCount(), 0);
}

}  // namespace
}  // namespace menu_test
