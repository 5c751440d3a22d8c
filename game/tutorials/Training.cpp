/*
 * Keeps one training reference per world, so worlds stepped side by side do not share one. Record
 * fills it directly, while Instance searches only when it is empty or its object is gone, and a
 * failed search is repeated and logged on each call.
 */
#include "game/tutorials/Training.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {
// The training of the current World.
const engine::PerWorld<engine::Ref<Training>> g_training;
}  // namespace

Training* Training::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<Training>& cached = g_training.get();
  if (!cached) cached = engine::FindObjectOfType<Training>();
  if (!cached) engine::Log::Error("No Tutorial Manager Instance In The Scene");
  return cached.get();
}

void Training::Record(Training* training) { g_training = training; }
