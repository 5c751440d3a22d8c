/*
 * Both TakeDamage overloads end in Lose, which fills the points if Start has not run yet,
 * subtracts, updates the bar and, on reaching zero, runs the death steps. Repair works the other
 * way through a coroutine that raises the same currentHealth frame by frame. filled_ decides who
 * sets the first value, and isDead makes the death steps run once.
 */
#include "game/naval/Health.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/ui/Slider.h"
#include "game/naval/IKillable.h"
#include "game/state/LevelReports.h"
#include "game/state/PlayerHealthDisplay.h"

NAVAL_REFLECT(Health) {
  r.Field("startingHealth", &Health::startingHealth);
  r.Method("Repair", &Health::Repair);
}

void Health::Start() { Fill(); }

void Health::HashState(engine::StateHasher& hasher) const {
  hasher.Add(startingHealth);
  hasher.Add(currentHealth);
  hasher.Add(isDead);
  hasher.Add(filled_);
}

void Health::Fill() {
  if (filled_) return;
  currentHealth = startingHealth;
  filled_ = true;
}

// Setting filled_ keeps a later Start from overwriting this value with the starting one. isDead
// stays as it was, so a revive has to clear it separately.
void Health::SetCurrentHealth(float value) {
  currentHealth = value;
  filled_ = true;
  ShowOnPlayerBar();
}

void Health::ShowOnPlayerBar() const {
  if (PlayerHealthDisplay* record = PlayerHealthDisplay::Current())
    if (engine::Slider* bar = record->BarShowing(this)) bar->SetValue(currentHealth);
}

void Health::TakeDamage(float damageAmount) { Lose(damageAmount, true); }

void Health::TakeDamage(float damageAmount, engine::Vector3 /*damagePosition*/) { Lose(damageAmount, false); }

void Health::Lose(float damageAmount, bool checkLevel) {
  if (isDead) return;
  Fill();
  currentHealth -= damageAmount;
  ShowOnPlayerBar();
  // Exactly zero is death too: 30 points less a hit of 30 leaves 0 and falls through.
  if (currentHealth > 0) return;
  // Dead before anything else runs, so that hits arriving during the death reaction are ignored.
  isDead = true;
  // The level sees the objective count as it was before the dying thing lowers it in Die.
  if (checkLevel) {
    if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();
  }
  if (IKillable* killable = gameObject()->GetComponentInChildren<IKillable>()) killable->Die();
}

void Health::Repair(float repairAmount) {
  Fill();
  StartCoroutine(RepairHealthSlowly(repairAmount));
}

engine::Routine Health::RepairHealthSlowly(float repairAmount) {
  // The points are read afresh each frame, so a hit during the repair lengthens it. From 90 of 100
  // in steps of 15 it ends at 105 after one step.
  while (currentHealth < startingHealth) {
    currentHealth += repairAmount;
    ShowOnPlayerBar();
    co_await engine::NextFrame();
  }
}
