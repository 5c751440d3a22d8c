// The training inside a running level: steps in the order of their numbers, what ticks each one
// off, and the one-time reward and objective when the last is done.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/naval/EventManager.h"
#include "game/naval/InputManager.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "game/tutorials/DestroyEnemyShip.h"
#include "game/tutorials/GameTutorial.h"
#include "game/tutorials/KeyTutorial.h"
#include "game/tutorials/MovementTutorial.h"
#include "game/tutorials/PickUpTutorial.h"
#include "game/tutorials/TutorialManager.h"

namespace level_test {
namespace {

// Puts a TutorialManager into a level that is already being played. The tests add their steps
// after SetUp but before the first frame they run, so the manager meets the complete set.
class Training : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    engine::SceneManager::Register("VehicleSelection", 2, [](engine::Scene&) {
      engine::GameObject::Create("ShipsRoot");
      return true;
    });
    Play(2, 0, 1);
    StartPlaying();
    auto* textObject = engine::GameObject::Create("Explanation");
    text = textObject->AddComponent<engine::Text>();
    manager = engine::GameObject::Create("Training")->AddComponent<TutorialManager>();
    manager->expText = text;
  }
  // The explanation serves as the object's name and as the text on the screen, which is how the
  // tests tell the current step. The step is returned so that its own fields can be set before the
  // first frame.
  template <class Step>
  Step* AddStep(int order, const char* explanation) {
    auto* step = engine::GameObject::Create(explanation)->AddComponent<Step>();
    step->order = order;
    step->explanation = explanation;
    return step;
  }
  // Writes the input where the manager of inputs keeps it, with no button pressed, so one call
  // stands for one named input.
  void Give(const char* input) { InputManager::Instance()->currentInput = input; }

  engine::Text* text = nullptr;
  TutorialManager* manager = nullptr;
};

TEST_F(Training, StepsRunByTheirNumbersWhateverTheOrderTheyWereMadeIn) {
  // Made in the order 2, 0, 1, so a manager that went by creation would show "Transform" first.
  auto* third = AddStep<KeyTutorial>(2, "Transform");
  third->keys = {"T"};
  auto* first = AddStep<KeyTutorial>(0, "Fire");
  first->keys = {"Fire1"};
  auto* second = AddStep<KeyTutorial>(1, "Aim");
  second->keys = {"Fire2"};
  Frames(1);
  EXPECT_EQ(text->text, "Fire");
  Give("T");  // the last step's input first changes nothing
  Frames(2);
  EXPECT_EQ(text->text, "Fire");
  // One frame after its input a step must be done and the next one's text on the screen.
  for (auto [input, next] : {std::pair{"Fire1", "Aim"}, std::pair{"Fire2", "Transform"}}) {
    Give(input);
    Frames(1);
    EXPECT_EQ(text->text, next);
  }
  Give("T");
  Frames(1);
  EXPECT_EQ(text->text, "You Have Completed The \n\n Training");
}

TEST_F(Training, AKeyStepTicksOffOneInputAFrameAndAMissingNumberStopsTheTraining) {
  int objectives = level().Objectives;
  auto* keys = AddStep<KeyTutorial>(0, "Fire then transform");
  keys->keys = {"Fire1", "T"};
  AddStep<KeyTutorial>(2, "Never reached");  // there is no step 1
  Frames(1);
  Give("Fire1");
  Frames(1);
  // Only the input that was given leaves the list; what remains is what the step still waits for.
  EXPECT_EQ(keys->keys, std::vector<std::string>{"T"});
  Frames(3);
  EXPECT_EQ(keys->keys, std::vector<std::string>{"T"}) << "firing again ticks off nothing more";
  Give("T");
  Frames(2);
  EXPECT_EQ(manager->currentTutorial.get(), nullptr) << "the gap at 1 ends the checking";
  // The last explanation stays on the screen, since no later step replaces it and the closing text
  // doesn't come.
  EXPECT_EQ(text->text, "Fire then transform");
  EXPECT_EQ(level().Objectives, objectives) << "and the training is not complete";
}

TEST_F(Training, OnlyMovingRightOrAheadCountsTowardTheMovementTime) {
  auto* move = AddStep<MovementTutorial>(0, "Sail");
  move->movementTime = 1;
  engine::ScriptedInput input;
  input.SetAxis("Horizontal", -1);
  // Three times the time the step asks for, so if moving left counted, the step would have
  // finished here.
  Seconds(3);
  EXPECT_EQ(move->timer, 0) << "left never counts";
  input.SetAxis("Horizontal", 0);
  input.SetAxis("Vertical", 1);
  // 0.2 s more than the step needs, which leaves frames for the closing text to appear.
  Seconds(1.2f);
  EXPECT_EQ(text->text, "You Have Completed The \n\n Training");
}

TEST_F(Training, KillsAndPickUpsCountWhileTheStepWaitsItsTurn) {
  AddStep<KeyTutorial>(0, "Fire")->keys = {"Fire1"};
  auto* sink = AddStep<DestroyEnemyShip>(1, "Sink two");
  sink->EnemyToDestroy = 2;
  auto* pick = AddStep<PickUpTutorial>(2, "Pick up");
  Frames(1);
  // Both events come while step 0 is still current. The later steps have to listen from the start,
  // or this kill and this pick-up would be lost.
  EventManager::TriggerEvent("EnemyKilled");
  EventManager::TriggerEvent("AmmoPick");
  EXPECT_EQ(sink->currentEnemies, 1);
  EXPECT_TRUE(pick->picked);
  EXPECT_TRUE(log.Has("Ammo Picked"));
  Give("Fire1");
  Frames(1);
  EXPECT_EQ(text->text, "Sink two");
  // The second of two kills finishes this step. The pick-up step after it was satisfied earlier,
  // so the training runs to its end with no further event.
  EventManager::TriggerEvent("EnemyKilled");
  Frames(3);
  EXPECT_EQ(text->text, "You Have Completed The \n\n Training");
}

TEST_F(Training, CompletingPaysOnceCountsOneObjectiveAndTheEndFreezeHoldsTheShipScreen) {
  ASSERT_EQ(Preferences::Instance().Level(), 1);
  int coins = Preferences::Instance().Coins();
  level().Objectives = 1;  // the training is the level's last objective
  int objectives = level().Objectives;
  // With no keys in its list the step has nothing to wait for and is done in the first frame.
  AddStep<KeyTutorial>(0, "Done at once");
  Frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 2);
  EXPECT_EQ(level().Objectives, objectives - 1);
  EXPECT_TRUE(GameManager::Instance().gameover);

  // Everything the closing changes must stay as it is: the level at 2, the objectives one lower,
  // and the coins, which are compared further down.
  manager->CompleteAllTutorials();  // again, as a second run of the closing would
  EXPECT_EQ(Preferences::Instance().Level(), 2);
  EXPECT_EQ(level().Objectives, objectives - 1) << "counted once per level run";

  Frames(2);
  EXPECT_TRUE(Shown("Canvas/LevelCompletePanel"));
  // Read after both runs of the closing, so a second payment would show as 600 instead of 550.
  EXPECT_EQ(Preferences::Instance().Coins() - coins, 50 + 500) << "the training's 50 and the level's 500";
  // Longer than the 5 s wait, so without the freeze the ship screen would be the active scene by
  // now.
  Seconds(6);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "GamePlay")
      << "the level's end froze the game before the 5 s wait ran out";
}

TEST_F(Training, TheBonusStopsAtTheStoresMaximum) {
  // Only 10 coins fit below the maximum, so the bonus of 50 must be cut short, while the level
  // still goes up.
  Preferences::Instance().SetCoins(Preferences::kMaxCoins - 10);
  AddStep<KeyTutorial>(0, "Done at once");
  Frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 2);
  EXPECT_EQ(Preferences::Instance().Coins(), Preferences::kMaxCoins);
}

TEST_F(Training, CardsOpenOnlyForTheExpectedButton) {
  auto* panel = engine::GameObject::Create("Panel");
  auto* card1 = engine::GameObject::Create("Card1");
  auto* card2 = engine::GameObject::Create("Card2");
  // Both cards begin hidden, so the first one showing after a frame is the tutorial's own doing.
  card1->SetActive(false);
  card2->SetActive(false);
  auto* cards = engine::GameObject::Create("Cards")->AddComponent<GameTutorial>();
  cards->Instruction = {card1, card2};
  cards->MsgPanel = panel;
  Frames(1);
  EXPECT_TRUE(card1->activeSelf());
  // The number counts from 1, while the list starts at 0: 2 stands for Instruction[1], which is
  // card2.
  cards->ShowInstruction(2);
  EXPECT_TRUE(card1->activeSelf()) << "card 2's button while card 1 is expected does nothing";
  cards->ShowInstruction(1);
  EXPECT_FALSE(card1->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  // The right button hides the card and the panel together. The next card and the panel come back
  // only after a wait, which must be over by 3.1 s.
  Seconds(3.1f);
  EXPECT_TRUE(card2->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace level_test
