#pragma once
// A guarded zone: an enemy reaching it loses the level.
#include "engine/core/Behaviour.h"

class EnemyWin : public engine::Behaviour {
  NAVAL_COMPONENT(EnemyWin, engine::Behaviour)

 public:
  // A collider tagged "Enemy": status "Loose", OnLevelCheck.
  void OnTriggerEnter(engine::Collider* other) override;
};
