/*
 * Sets the target's path speed once from the difficulty, then measures the flat-out distance to
 * the chaser each frame until the catch.
 */
#include "game/state/Chase.h"

#include "engine/anim/PathFollower.h"
#include "engine/core/ReflectionImpl.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(Chase) {
  r.Field("Player", &Chase::Player)
      .Field("speedMedium", &Chase::speedMedium)
      .Field("speedHard", &Chase::speedHard)
      .Field("isDone", &Chase::isDone);
}

void Chase::Start() {
  auto* follower = GetComponent<engine::PathFollower>();
  if (!follower) return;
  const int difficulty = GameManager::Instance().DifficultyLevel;
  if (difficulty == 1) follower->speed = speedMedium;
  else if (difficulty == 2) follower->speed = speedHard;
}

void Chase::Update() {
  if (isDone) return;
  engine::GameObject* chaser = Player.get();
  // The fallback is looked up every frame and not stored in Player, so a change of form moves the
  // measurement to the new form's object.
  if (!chaser)
    if (Character* machine = Character::Find()) chaser = machine->currentController.get();
  if (!chaser) return;
  const float distance = engine::Vector3::Distance(transform()->position(), chaser->transform()->position());
  // At exactly 15 units the target is still free.
  if (distance >= kCatchDistance) return;
  // Set before the level is told, so later frames return early and cannot lower the count again.
  isDone = true;
  if (LevelManager* level = LevelManager::Instance()) {
    level->Objectives -= 1;
    level->OnLevelCheck();
  }
}
