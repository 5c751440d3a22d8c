/*
 * Looks the training up afresh on each call, null without a current world.
 */
#include "game/state/TrainingSteps.h"

#include "engine/core/Lifetime.h"
#include "engine/core/World.h"

TrainingSteps* TrainingSteps::Find() {
  if (!engine::World::HasCurrent()) return nullptr;
  return engine::FindObjectOfType<TrainingSteps>();
}
