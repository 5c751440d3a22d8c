#include "game/naval/BattleShip.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(BattleShip) { r.Field("Type", &BattleShip::Type); }
