#pragma once
// A training step done once `EnemyToDestroy` enemy ships were sunk ("EnemyKilled") while the
// step's object was active, before or after it became the current step.
#include "game/tutorials/Tutorial.h"

class DestroyEnemyShip : public Tutorial {
  NAVAL_COMPONENT(DestroyEnemyShip, Tutorial)

 public:
  int EnemyToDestroy = 0;
  int currentEnemies = 0;

  void OnEnable() override;
  void OnDisable() override;
  void CheckIfHappening() override;
  void OnEnemyKilled() { ++currentEnemies; }
};
