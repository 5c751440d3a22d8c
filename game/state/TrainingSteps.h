#pragma once
// The training's steps as the level sees them: how many there are and how many are still to do.
// The training's TutorialManager answers, so the level and its HUD (the count of steps, NEXT after
// the training) know the training without knowing its steps.
class TrainingSteps {
 public:
  // The loaded scenes' training, or null in a level that is not the training.
  static TrainingSteps* Find();

  virtual int StepCount() const = 0;
  virtual int StepsLeft() const = 0;

 protected:
  ~TrainingSteps() = default;
};
