/*
 * Drives the training as a chain: Update runs the current step's check, the check calls back
 * CompleteTutorial, and that moves to the next order or closes the training. Steps join through
 * AddTutorial, and the one of order 0 must have joined before Start looks for it. An empty
 * currentTutorial halts the chain, and StepsLeft then uses Current to tell a finished training
 * from one not yet started.
 */
#include "game/tutorials/TutorialManager.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/tutorials/Tutorial.h"

NAVAL_REFLECT(TutorialManager) {
  r.Field("tutorials", &TutorialManager::tutorials)
      .Field("expText", &TutorialManager::expText)
      .Field("loading", &TutorialManager::loading)
      .Field("Current", &TutorialManager::Current);
  r.Method("CompleteTutorial", &TutorialManager::CompleteTutorial)
      .Method("CompleteAllTutorials", &TutorialManager::CompleteAllTutorials);
}

TutorialManager* TutorialManager::Instance() { return dynamic_cast<TutorialManager*>(Training::Instance()); }

void TutorialManager::Awake() { Record(this); }

void TutorialManager::Start() {
  currentTutorial = GetTutorialByOrder(0);
  ShowExplanation();
  Current = 1;
}

void TutorialManager::Update() {
  if (currentTutorial) currentTutorial->CheckIfHappening();
}

void TutorialManager::ShowExplanation() {
  if (currentTutorial && expText) expText->text = currentTutorial->explanation;
}

void TutorialManager::AddTutorial(Tutorial* step) { tutorials.push_back(step); }

void TutorialManager::CompleteTutorial() {
  if (currentTutorial) SetNextTutorial(currentTutorial->order + 1);
}

void TutorialManager::SetNextTutorial(int currentOrder) {
  // Orders are expected to run from 0 without gaps: with 3 steps, finishing order 2 asks for 3,
  // which is past 2. The cast comes before the subtraction so that an empty list gives -1, not a
  // huge unsigned number.
  if (currentOrder > static_cast<int>(tutorials.size()) - 1) {
    CompleteAllTutorials();
    return;
  }
  currentTutorial = GetTutorialByOrder(currentOrder);
  ShowExplanation();
}

int TutorialManager::StepCount() const { return static_cast<int>(tutorials.size()); }

int TutorialManager::StepsLeft() const {
  const int all = StepCount();
  // With 4 steps and order 1 current, 3 are left. The clamp keeps an order beyond the count from
  // going below 0.
  if (const Tutorial* step = currentTutorial.get()) return std::clamp(all - step->order, 0, all);
  return Current > 0 ? 0 : all;
}

Tutorial* TutorialManager::GetTutorialByOrder(int order) const {
  for (const auto& step : tutorials)
    if (step && step->order == order) return step.get();
  return nullptr;
}

void TutorialManager::CompleteAllTutorials() {
  // No step stays current: the last one would otherwise report itself done every frame and
  // start the closing again and again.
  currentTutorial.Reset();
  if (expText) expText->text = "You Have Completed The \n\n Training";
  StartCoroutine(Closing());

  Preferences& progress = Preferences::Instance();
  // Raising the saved level is what makes the reward one-time: with Current at 1, a saved level of
  // 1 becomes 2, and a replay no longer matches.
  if (Current == progress.Level() && Current <= kLastRewardedLevel) {
    progress.SetLevel(progress.Level() + 1);
    progress.AddCoins(kReward);
  }

  GameManager& game = GameManager::Instance();
  // The flag lets the objective count once, and not at all if the game was already over.
  if (!game.gameover) {
    game.gameover = true;
    if (LevelManager* level = LevelManager::Instance()) {
      level->Objectives -= 1;
      level->OnLevelCheck();
    }
  }
}

engine::Routine TutorialManager::Closing() {
  co_await engine::WaitForSeconds(kClosingSeconds);
  if (loading) loading->SetActive(true);
  engine::SceneManager::LoadScene("VehicleSelection");
}
