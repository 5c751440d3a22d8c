#pragma once
// The working parts of a gun model: the muzzle whose forward is the line of fire, the aiming laser,
// the muzzle effects and the visible bullet. Shoot() fires one shot; its damage lands at once along
// the muzzle ray, the bullet is only for show.
//
// Scene keys (defaults in brackets):
//   power            damage per hit
//   leftHandIk       where the left hand holds the gun
//   laserPoint       the muzzle; its forward is the firing direction
//   BulletPref       the visible bullet template (a Rigidbody on its root)
//   bulletspeed [150] bullet speed, units per second (plus 1)
//   laserLine        the aiming laser line
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace MTP {

class WeaponHook : public engine::Behaviour {
  NAVAL_COMPONENT(WeaponHook, engine::Behaviour)

 public:
  // Reach of the hit ray, world units, whatever the bullet's flight shows.
  static constexpr float kRange = 100;
  // Game seconds a visible bullet lives.
  static constexpr float kBulletLife = 1.3f;

  float power = 0;
  engine::Ref<engine::Transform> leftHandIk;
  engine::Ref<engine::Transform> laserPoint;
  engine::Ref<engine::GameObject> BulletPref;
  float bulletspeed = 150;
  engine::Ref<engine::LineRenderer> laserLine;
  std::vector<engine::Ref<engine::ParticleSystem>> particels;  // every effect under the gun

  void Shoot();
  void Reload() {}

  void Awake() override;
};

}  // namespace MTP
