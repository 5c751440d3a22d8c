#pragma once
// A cannon shell: any contact (a hull, the sea) bursts it with a splash or a fireball, the sound of
// a blast and 5 damage to every "Body" collider within 15 units; it is removed 3 s after the first
// burst and bursts again on every further contact meanwhile.
#include "engine/core/Behaviour.h"

class BulletTime : public engine::Behaviour {
  NAVAL_COMPONENT(BulletTime, engine::Behaviour)

 public:
  static constexpr float kBlastRadius = 15;  // units
  static constexpr float kBlastDamage = 5;   // per collider
  static constexpr float kLinger = 3;        // s from the first burst to removal

  int attackMask = 0;
  bool isEnemyDetected = false;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool bursting_ = false;
};
