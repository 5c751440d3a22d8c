#pragma once
// A simple gun on a form driven by the Character: while "Fire1" is held it fires every fireRate
// seconds along the Character's aim direction, with a tracer effect whose particles die where the
// shot ends. The hit lands at once along a 100-unit ray.
//
// Scene keys: power (damage per hit), fireRate (seconds between shots), bulletLife (tracer
// lifetime when nothing is hit, s), shootEffect (the tracer/muzzle particle effect).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}
class Character;
class IDamageable;

class Weapons : public engine::Behaviour {
  NAVAL_COMPONENT(Weapons, engine::Behaviour)

 public:
  static constexpr float kRange = 100;

  float power = 0;
  float fireRate = 0;
  float bulletLife = 0;
  engine::Ref<engine::ParticleSystem> shootEffect;
  float timer = 0;
  engine::Ref<Character> playerHolder;

  void Start() override;
  void Update() override;

 protected:
  // What tells this gun apart from its variant.
  std::string fireButton_ = "Fire1";
  virtual void PlayShotSound();
  virtual void ShowHit(IDamageable& target);
  // Lifetime of the tracer when the ray hits nothing; negative keeps the last one.
  virtual float MissLifetime() const { return bulletLife; }
  virtual void LogShot() {}

 private:
  void Shoot();
};
