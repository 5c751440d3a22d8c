#pragma once
// The damage contract. Damage dealers never know what they hit: they take the struck collider,
// ask its object or the nearest ancestor for an IDamageable and call TakeDamage.
//   IDamageable* target = collider->GetComponentInParent<IDamageable>();
#include "engine/math/Vector3.h"

class IDamageable {
 public:
  virtual ~IDamageable();

  virtual void SetStartingHealth(float value) = 0;
  virtual float StartingHealth() const = 0;
  virtual void SetCurrentHealth(float value) = 0;
  virtual float CurrentHealth() const = 0;
  // Hit points lost; at zero or below the thing dies and the level is checked.
  virtual void TakeDamage(float damageAmount) = 0;
  // The same without the level check; the position is not used.
  virtual void TakeDamage(float damageAmount, engine::Vector3 damagePosition) = 0;
  // Hit points regained a step per frame until full.
  virtual void Repair(float repairAmount) = 0;
};
