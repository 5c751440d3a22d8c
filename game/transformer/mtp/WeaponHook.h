#pragma once
// The working parts of a gun model: the muzzle whose forward is the line of fire, the aiming laser,
// the muzzle effects and the visible bullet. Shoot() fires one shot; its damage lands at once along
// the muzzle ray, the bullet is only for show. ShootAt(point) fires from the muzzle at a point (the
// robot's crosshair): the arms swing after the sight, and a shot goes where the player sees it aim.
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
#include "engine/math/Quaternion.h"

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
  void ShootAt(const engine::Vector3& point);
  void Reload() {}
  // From the muzzle to `point`, or the muzzle's forward when the point is too near to tell.
  engine::Vector3 DirectionTo(const engine::Vector3& point) const;
  engine::Transform* Muzzle() { return laserPoint ? laserPoint.get() : transform(); }

  void Awake() override;

 private:
  void Fire(const engine::Vector3& direction, const engine::Quaternion& rotation);
};

}  // namespace MTP
