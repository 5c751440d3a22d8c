#pragma once
// A warship hull, as far as the transformer needs it before the hull control joins: which side the
// ship is on.
//
// Scene keys: Type [0 Ally, 1 Enemy].
#include <cstdint>

#include "engine/core/Behaviour.h"

class BattleShip : public engine::Behaviour {
  NAVAL_COMPONENT(BattleShip, engine::Behaviour)

 public:
  enum class ShipType : int32_t { Ally = 0, Enemy = 1 };

  ShipType Type = ShipType::Ally;
};
