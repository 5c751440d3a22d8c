/*
 * Turns the first submarine collider to enter into one fulfilled objective, lowering the count
 * before the level checks it.
 */
#include "game/state/Checkpoints.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(Checkpoints) {}

void Checkpoints::OnTriggerEnter(engine::Collider* other) {
  if (passed_ || !other->CompareTag("Submarine")) return;
  passed_ = true;
  if (LevelManager* level = LevelManager::Instance()) {
    level->Objectives -= 1;
    level->OnLevelCheck();
  }
  engine::Destroy(gameObject());
}
