/*
 * Joins a step to the training and reports it done; without a training both are skipped. Done
 * names no step, so it ends whichever one is current.
 */
#include "game/tutorials/Tutorial.h"

#include "engine/core/ReflectionImpl.h"
#include "game/tutorials/Training.h"

NAVAL_REFLECT(Tutorial) { r.Field("order", &Tutorial::order).Field("explanation", &Tutorial::explanation); }

void Tutorial::Awake() {
  if (Training* training = Training::Instance()) training->AddTutorial(this);
}

void Tutorial::Done() {
  if (Training* training = Training::Instance()) training->CompleteTutorial();
}
