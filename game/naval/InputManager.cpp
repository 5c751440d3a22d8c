/*
 * Looks up the level's InputManager on demand and records it per world, so later calls skip the
 * search. A failed search records nothing, so the next call searches and logs again.
 */
#include "game/naval/InputManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(InputManager) { r.Field("currentInput", &InputManager::currentInput); }

engine::PerWorld<engine::Ref<InputManager>> InputManager::_instance;

InputManager* InputManager::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<InputManager>& recorded = _instance.get();
  if (!recorded) {
    recorded = engine::FindObjectOfType<InputManager>();
    if (!recorded) engine::Log::Error("No InputManager In The Scene");
  }
  return recorded.get();
}
