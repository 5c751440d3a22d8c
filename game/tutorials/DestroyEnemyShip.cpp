/*
 * Counts kills as events arrive, but compares the count with the goal only in CheckIfHappening.
 */
#include "game/tutorials/DestroyEnemyShip.h"

#include "engine/core/ReflectionImpl.h"
#include "game/naval/EventManager.h"

NAVAL_REFLECT(DestroyEnemyShip) {
  r.Field("EnemyToDestroy", &DestroyEnemyShip::EnemyToDestroy).Field("currentEnemies", &DestroyEnemyShip::currentEnemies);
}

void DestroyEnemyShip::OnEnable() {
  EventManager::StartListening("EnemyKilled", {this, &DestroyEnemyShip::OnEnemyKilled});
}
void DestroyEnemyShip::OnDisable() {
  // Names the same object and method as OnEnable, so that very listener is removed.
  EventManager::StopListening("EnemyKilled", {this, &DestroyEnemyShip::OnEnemyKilled});
}

void DestroyEnemyShip::CheckIfHappening() {
  if (currentEnemies >= EnemyToDestroy) Done();
}
