#include "game/transformer/Character.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/RectTransform.h"

NAVAL_REFLECT(Character) {
  r.Field("currenctControllerType", &Character::currenctControllerType)
      .Field("crossHiar", &Character::crossHiar)
      .Field("currentController", &Character::currentController);
}

engine::PerWorld<engine::Ref<Character>> Character::_instance;

Character* Character::Find() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<Character>& recorded = _instance.get();
  if (!recorded) recorded = engine::FindObjectOfType<Character>();
  return recorded.get();
}

Character* Character::Instance() {
  Character* found = Find();
  if (!found && engine::World::HasCurrent()) engine::Log::Info("Has No Player Character Script In The Scene");
  return found;
}

void Character::Awake() { _instance = engine::Ref<Character>(this); }

void Character::ShowCrosshair(bool shown) {
  engine::RectTransform* cross = crossHiar.get();
  if (cross && cross->gameObject()->activeSelf() != shown) cross->gameObject()->SetActive(shown);
}
