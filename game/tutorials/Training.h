#pragma once
// The training as its steps see it: a step joins it when created and tells it when the player has
// done what the step explains. TutorialManager is the one that answers, so the manager may run and
// read its steps while they reach it through this alone.
class Tutorial;

class Training {
 public:
  // The recorded training, else the first in the loaded scenes (then recorded); none: the error
  // line "No Tutorial Manager Instance In The Scene". Null without a world.
  static Training* Instance();

  // A step joins the training (in creation order; they run by their order).
  virtual void AddTutorial(Tutorial* step) = 0;
  // The current step is done: on to the next order.
  virtual void CompleteTutorial() = 0;

 protected:
  ~Training() = default;
  // The training records itself when it wakes.
  static void Record(Training* training);
};
