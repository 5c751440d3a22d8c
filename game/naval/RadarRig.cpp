/*
 * Holds one rig reference per World, filled by Record or, while it is empty, by a search that
 * Instance repeats on later calls if nothing was found.
 */
#include "game/naval/RadarRig.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {
// The radar rig of the current World.
const engine::PerWorld<engine::Ref<RadarRig>> g_rig;
}  // namespace

RadarRig* RadarRig::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<RadarRig>& recorded = g_rig.get();
  if (!recorded) recorded = engine::FindObjectOfType<RadarRig>();
  return recorded.get();
}

void RadarRig::Record(RadarRig* rig) { g_rig = rig; }
