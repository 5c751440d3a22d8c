#pragma once
// Hit points of a destructible thing: the player's machine (on its root), every AI ship, every
// enemy body. Damage dealers reach it through IDamageable; when the points run out it marks itself
// dead, lets the level manager check the level and calls Die on the first IKillable of its own
// object or its active descendants (the form or body that reacts to the death).
//
// Hit points are plain floats without bounds: an overkill reads below zero, a repair or a negative
// hit may raise them above the starting value.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/naval/IDamageable.h"

class Health : public engine::Behaviour, public IDamageable {
  NAVAL_COMPONENT(Health, engine::Behaviour)

 public:
  void SetStartingHealth(float value) override { startingHealth = value; }
  float StartingHealth() const override { return startingHealth; }
  // A revive's refill shows on the player's bar like any repair.
  void SetCurrentHealth(float value) override;
  // The starting value until the thing is filled (before its first frame or first hit).
  float CurrentHealth() const override { return filled_ ? currentHealth : startingHealth; }
  bool IsDead() const { return isDead; }
  void SetIsDead(bool dead) { isDead = dead; }

  // Ignored once dead. At zero or below: dead, the level's OnLevelCheck (LevelReports), then Die.
  void TakeDamage(float damageAmount) override;
  // As above without the level check.
  void TakeDamage(float damageAmount, engine::Vector3 damagePosition) override;
  // Starts RepairHealthSlowly(repairAmount).
  void Repair(float repairAmount) override;
  // Adds repairAmount once per frame, first at once, while below the starting value. The last step
  // may overshoot; the dead flag is neither read nor cleared.
  engine::Routine RepairHealthSlowly(float repairAmount);

  void Start() override;
  void HashState(engine::StateHasher& hasher) const override;  // points and death

 private:
  void Lose(float damageAmount, bool checkLevel);
  // Current points = starting points, once: before the first frame, or at the first hit or repair
  // when that comes earlier (a thing hit in the frame it was created has its full points).
  void Fill();
  // The player's health bar follows the player's points through every hit and repair, whatever
  // dealt it (a direct hit, a blast, gunfire).
  void ShowOnPlayerBar() const;

  float startingHealth = 0;  // full hit points (scene data)
  float currentHealth = 0;   // hit points now; not stored with the scene
  bool isDead = false;
  bool filled_ = false;
};
