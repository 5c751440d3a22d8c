/*
 * Keeps one machine reference per World and searches the loaded scenes only while that reference
 * is empty.
 */
#include "game/naval/PlayerMachine.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {
// The player's machine of the current World.
const engine::PerWorld<engine::Ref<PlayerMachine>> g_machine;
}  // namespace

PlayerMachine* PlayerMachine::Find() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<PlayerMachine>& recorded = g_machine.get();
  // A search that finds nothing records null, so the next call searches again.
  if (!recorded) recorded = engine::FindObjectOfType<PlayerMachine>();
  return recorded.get();
}

void PlayerMachine::Record(PlayerMachine* machine) { g_machine = machine; }
