/*
 * Looks up the scene's health record once per World and reuses it.
 */
#include "game/state/PlayerHealthDisplay.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {
// The record of the current World.
const engine::PerWorld<engine::Ref<PlayerHealthDisplay>> g_record;
}  // namespace

PlayerHealthDisplay* PlayerHealthDisplay::Current() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<PlayerHealthDisplay>& found = g_record.get();
  // Searches again whenever the reference is empty, so a record that appears later is still found.
  if (!found) found = engine::FindObjectOfType<PlayerHealthDisplay>();
  return found.get();
}
