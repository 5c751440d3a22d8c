#include "game/naval/AIBattleShip.h"

#include "engine/core/ReflectionImpl.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"

NAVAL_REFLECT(AIBattleShip) {
  r.Field("battleShip", &AIBattleShip::battleShip).Field("myHealth", &AIBattleShip::myHealth);
}

void AIBattleShip::Awake() {
  if (!battleShip) battleShip = GetComponent<BattleShip>();
  if (!myHealth) myHealth = GetComponentInParent<Health>(true);
}
