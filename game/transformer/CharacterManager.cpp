/*
 * Adds up frame time and reports through canTransform when the cooldown has passed; nothing here
 * sets the clock back.
 */
#include "game/transformer/CharacterManager.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

NAVAL_REFLECT(CharacterManager) {
  r.Field("HumanTransformBtn", &CharacterManager::HumanTransformBtn)
      .Field("humanoidController", &CharacterManager::humanoidController)
      .Field("wolfController", &CharacterManager::wolfController)
      .Field("transformationToWolf", &CharacterManager::transformationToWolf)
      .Field("humanUI", &CharacterManager::humanUI)
      .Field("currenctControllerType", &CharacterManager::currenctControllerType)
      .Field("isaiming", &CharacterManager::isaiming);
  r.Method("HumanTransformBtnSwith", &CharacterManager::HumanTransformBtnSwith);
}

// The active form is not a scene key, so it is taken from humanoidController here.
void CharacterManager::Start() { currenctController = humanoidController; }

void CharacterManager::Update() {
  transformTimer += engine::Time::deltaTime();
  // With frames of 0.5 seconds this turns true on the sixth Update.
  canTransform = transformTimer >= kCooldown;
}
