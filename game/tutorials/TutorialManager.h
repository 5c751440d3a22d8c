#pragma once
// The training: runs its steps (Tutorial) one after another by their `order`, shows the current
// step's explanation, and when the last is done shows the closing message, pays the one-time
// training reward, counts as one objective of the level and, 5 game seconds later, opens the ship
// selection.
//
// Scene keys: "expText" the explanation text; "loading" the panel shown while the next scene
// loads. Steps add themselves to "tutorials" when they are created.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/TrainingSteps.h"
#include "game/tutorials/Training.h"

namespace engine {
class Text;
}
class Tutorial;

class TutorialManager : public engine::Behaviour, public TrainingSteps, public Training {
  NAVAL_COMPONENT(TutorialManager, engine::Behaviour)

 public:
  // Seconds of game time between the closing message and the ship selection.
  static constexpr float kClosingSeconds = 5;
  // The last training level number that still pays its reward.
  static constexpr int kLastRewardedLevel = 9;
  static constexpr int kReward = 50;  // coins

  std::vector<engine::Ref<Tutorial>> tutorials;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::GameObject> loading;
  int Current = 0;  // the training's level number, 1 once it starts
  engine::Ref<Tutorial> currentTutorial;

  // The recorded manager, else the first in the loaded scenes; none: the error line
  // "No Tutorial Manager Instance In The Scene".
  static TutorialManager* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;

  void AddTutorial(Tutorial* step) override;
  // The current step is done: on to the next order.
  void CompleteTutorial() override;
  // Makes the step of order `currentOrder` current; past the last registered step the training is
  // complete, and a missing order stops the checking there.
  void SetNextTutorial(int currentOrder);
  void CompleteAllTutorials();
  Tutorial* GetTutorialByOrder(int order) const;

  // The steps registered, and those from the current one on (none once the training is complete or
  // stopped at a missing order; all before it starts).
  int StepCount() const override;
  int StepsLeft() const override;

 private:
  engine::Routine Closing();
  void ShowExplanation();
};
