/*
 * Keeps one level reference per World, so reports reach the level without a scene search each
 * time.
 */
#include "game/state/LevelReports.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {
// The level of the current World.
const engine::PerWorld<engine::Ref<LevelReports>> g_level;
}  // namespace

LevelReports* LevelReports::Current() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<LevelReports>& level = g_level.get();
  if (LevelReports* recorded = level.get()) return recorded;
  // Runs while nothing is recorded; a search that finds no level is repeated on the next call.
  level = engine::FindObjectOfType<LevelReports>();
  return level.get();
}

void LevelReports::Record(LevelReports* level) { g_level = level; }

void LevelReports::Forget(const LevelReports* level) {
  // The comparison keeps a departing level from erasing another one recorded since.
  if (g_level.get().get() == level) g_level.get().Reset();
}
