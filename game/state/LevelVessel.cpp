/*
 * Swaps the active ship once, as the level wakes. It reads the player's choice from which of the
 * manager's Ships is active, so that choice must already be shown by then.
 */
#include "game/state/LevelVessel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "game/state/LevelManager.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(LevelVessel) { r.Field("ship", &LevelVessel::ship).Field("insteadOf", &LevelVessel::insteadOf); }

void LevelVessel::Awake() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  // Ship numbers start at 1: ship 2 is Ships[1], and 0 or an empty slot is logged and changes
  // nothing.
  if (ship < 1 || ship > static_cast<int>(level->Ships.size()) || !level->Ships[ship - 1]) {
    engine::Log::Error("LevelVessel: no ship " + std::to_string(ship) + " among " +
                       std::to_string(level->Ships.size()) + " ships");
    return;
  }
  engine::GameObject* vessel = level->Ships[ship - 1].get();
  if (vessel->activeSelf()) return;  // the player picked it
  // With insteadOf {2}, the swap happens only while Ships[1] is active; numbers outside the list
  // are skipped.
  if (!insteadOf.empty()) {
    bool replaced = false;
    for (int chosen : insteadOf)
      if (chosen >= 1 && chosen <= static_cast<int>(level->Ships.size()) && level->Ships[chosen - 1] &&
          level->Ships[chosen - 1]->activeSelf())
        replaced = true;
    if (!replaced) return;  // the player's ship can do this level's work
  }
  for (const auto& other : level->Ships)
    if (engine::GameObject* go = other.get()) go->SetActive(false);
  vessel->SetActive(true);
  if (Character* machine = Character::Find()) machine->UseSeaForm(vessel);
}
