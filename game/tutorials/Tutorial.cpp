/*
 * Links each step to the tutorial manager: Awake enlists it, Done reports completion.
 */
#include "game/tutorials/Tutorial.h"

#include "engine/core/ReflectionImpl.h"
#include "game/tutorials/TutorialManager.h"

NAVAL_REFLECT(Tutorial) { r.Field("order", &Tutorial::order).Field("explanation", &Tutorial::explanation); }

void Tutorial::Awake() {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->tutorials.push_back(this);
}

void Tutorial::Done() {
  // No step is passed along, so the manager itself must know which one finished.
  if (TutorialManager* manager = TutorialManager::Instance()) manager->CompleteTutorial();
}
