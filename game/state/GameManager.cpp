#include "game/state/GameManager.h"

#include <memory>

#include "engine/core/PerWorld.h"

GameManager& GameManager::Instance() {
  // One per World: a fresh World is a fresh launch.
  static const engine::PerWorld<std::unique_ptr<GameManager>> instance;
  std::unique_ptr<GameManager>& slot = instance.get();
  if (!slot) slot.reset(new GameManager());
  return *slot;
}
