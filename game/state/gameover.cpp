/*
 * Turns a submarine's entry into a lost level; the status is set first so that OnLevelCheck runs
 * with it in place.
 */
#include "game/state/gameover.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(gameover) {}

void gameover::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Submarine")) return;
  GameManager::Instance().GameStatus = GameManager::Loose;
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelCheck();
}
