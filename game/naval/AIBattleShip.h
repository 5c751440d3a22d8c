#pragma once
// The computer at the helm of a warship, as far as the transformer needs it before the ship AI
// joins: its hull and its hit points (found on the same object when not set).
//
// Scene keys: battleShip, myHealth.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BattleShip;
class Health;

class AIBattleShip : public engine::Behaviour {
  NAVAL_COMPONENT(AIBattleShip, engine::Behaviour)

 public:
  engine::Ref<BattleShip> battleShip;
  engine::Ref<Health> myHealth;

  void Awake() override;
};
