#pragma once
// The variant of Weapons that fires on the button "Shoot": it plays the player's own shot sound,
// sets only the value of the enemy bar on a hit, keeps the tracer's last lifetime on a miss and
// logs "Shooting" for every shot.
#include "game/transformer/Weapons.h"

class Weapon : public Weapons {
  NAVAL_COMPONENT(Weapon, Weapons)

 public:
  Weapon() { fireButton_ = "Shoot"; }

 protected:
  void PlayShotSound() override;
  void ShowHit(IDamageable& target) override;
  float MissLifetime() const override { return -1; }
  void LogShot() override;
};
