#pragma once
// A missile's warhead. A direct hit on an enemy ("Enemy") or on the player's side ("Submarine")
// deals the damage of the chosen difficulty and destroys the missile; touching anything else (the
// sea, a rock) arms a delayed explosion 8 s later that deals 10 to every "Body" collider within
// 15 units. Launchers remove their missiles 12 s after launch whatever happened. A missile passes
// through the vessel that launched it: it leaves from just above the hull.
//
// Scene keys: playerDamageSimple, EnemyDamageSimple, playerDamageMedium, EnemyDamageMedium,
// playerDamageHard, EnemyDamageHard (damage to the player / to enemies at difficulty 0, 1, 2).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Missile : public engine::Behaviour {
  NAVAL_COMPONENT(Missile, engine::Behaviour)

 public:
  static constexpr float kFuse = 8;             // s from a graze to the explosion
  static constexpr float kBlastRadius = 15;     // units
  static constexpr float kBlastDamage = 10;     // per collider

  float playerDamageSimple = 0, EnemyDamageSimple = 0;
  float playerDamageMedium = 0, EnemyDamageMedium = 0;
  float playerDamageHard = 0, EnemyDamageHard = 0;
  float playerDamage = 0, enemyDamage = 0;
  int attackMask = 0;

  void Explode();
  // The vessel that fired it: its own colliders are never struck.
  void LaunchedBy(engine::GameObject* vessel) { launcher_ = vessel; }

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool FromLauncher(const engine::Collider* other) const;

  bool spent_ = false;  // destroyed already (a hit and a fuse in the same frame count once)
  engine::Ref<engine::GameObject> launcher_;
};
