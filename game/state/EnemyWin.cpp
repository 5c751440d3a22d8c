/*
 * Stores the lost status before calling the level check, so the check already finds the level
 * lost.
 */
#include "game/state/EnemyWin.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(EnemyWin) {}

void EnemyWin::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Enemy")) return;
  GameManager::Instance().GameStatus = GameManager::Loose;
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelCheck();
}
