/*
 * Copies a vessel's hitPoints into the machine's Health, then into the bar showing that Health, if
 * there is one. A missing machine, vessel, ShipArmour or Health ends the call before anything
 * changes.
 */
#include "game/naval/ShipArmour.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"
#include "game/state/PlayerHealthDisplay.h"

NAVAL_REFLECT(ShipArmour) { r.Field("hitPoints", &ShipArmour::hitPoints); }

void ShipArmour::Fit(engine::GameObject* machine, engine::GameObject* vessel) {
  if (!machine || !vessel) return;
  const ShipArmour* armour = vessel->GetComponent<ShipArmour>();
  Health* health = machine->GetComponent<Health>();
  if (!armour || !health) return;
  health->SetStartingHealth(armour->hitPoints);
  // Full points at the level's start: the machine spawns in this vessel unhurt.
  health->SetCurrentHealth(armour->hitPoints);
  if (PlayerHealthDisplay* record = PlayerHealthDisplay::Current())
    if (engine::Slider* bar = record->BarShowing(health)) {
      // Maximum and value get the same number, so the bar reads full.
      bar->SetMaxValue(armour->hitPoints);
      bar->SetValue(armour->hitPoints);
    }
}
