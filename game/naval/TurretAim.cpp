/*
 * Swings a ship model's turrets toward an aim direction, a little each frame. Start collects the
 * turret nodes below this object and the hull. LateUpdate then asks AimDirection for a world
 * direction, turns it into a wanted yaw and elevation for each mount, and eases the mount's stored
 * angles toward them. Those stored angles are the state: rotations are rebuilt from them and the
 * resting yaw, not read back from the model.
 */
#include "game/naval/TurretAim.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/naval/BattleShip.h"

using engine::Vector3;

NAVAL_REFLECT(TurretAim) {
  r.Field("guns", &TurretAim::guns)
      .Field("traverse", &TurretAim::traverse)
      .Field("maxElevation", &TurretAim::maxElevation)
      .Field("maxDepression", &TurretAim::maxDepression)
      .Field("turnRate", &TurretAim::turnRate)
      .Field("elevationRate", &TurretAim::elevationRate);
}

namespace {
void FindTurrets(engine::Transform* node, std::vector<TurretAim::Mount>& out) {
  for (int i = 0; i < node->childCount(); ++i) {
    engine::Transform* child = node->GetChild(i);
    // A match at position 0 only: "Turret1" counts, "MainTurret" does not.
    if (std::string_view(child->gameObject()->name).rfind("Turret", 0) == 0) {
      TurretAim::Mount m;
      m.turret = child;
      m.barrel = child->Find("Barrel");
      // Must be read before the first turn, since later yaws are added to it.
      m.restYaw = child->localEulerAngles().y;
      out.push_back(m);
    }
    FindTurrets(child, out);
  }
}
}  // namespace

void TurretAim::Start() {
  mounts_.clear();
  FindTurrets(transform(), mounts_);
  hull_ = GetComponent<BattleShip>();
}

bool TurretAim::AimDirection(Vector3& direction) const {
  // A guns transform wins over the hull's launch target.
  if (const engine::Transform* g = guns.get()) {
    direction = g->forward();
    return true;
  }
  const BattleShip* hull = hull_.get();
  const engine::Transform* target = hull ? hull->launchTarget() : nullptr;
  if (!target) return false;
  direction = target->position() - transform()->position();
  // A target within about a thousandth of a unit gives no usable direction.
  return direction.sqrMagnitude() > 1e-6f;
}

void TurretAim::LateUpdate() {
  Vector3 aim;
  const bool aiming = AimDirection(aim);
  const float dt = engine::Time::deltaTime();
  for (Mount& m : mounts_) {
    engine::Transform* turret = m.turret.get();
    if (!turret) continue;
    float wantYaw = 0, wantElevation = 0;  // nothing to aim at: back to rest
    if (aiming) {
      // The aim in the frame the turret turns in (its parent's), from its resting bearing.
      const engine::Transform* base = turret->parent();
      const Vector3 local = base ? base->InverseTransformDirection(aim) : aim;
      const float flat = std::sqrt(local.x * local.x + local.z * local.z);
      const float bearing = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
      // Wraps across the stern: rest 180 and bearing -170 give 10, not -350.
      const float off = engine::Mathf::DeltaAngle(m.restYaw, bearing);
      // A turret that cannot bear (an aft one, with the guns laid ahead) stays trained fore and aft.
      if (std::fabs(off) <= traverse) {
        wantYaw = off;
        wantElevation = engine::Mathf::Clamp(std::atan2(local.y, flat) * engine::Mathf::Rad2Deg, -maxDepression, maxElevation);
      }
    }
    // At 45 degrees a second and a 0.02 s frame the step is at most 0.9 degrees. The difference is
    // not wrapped, so a swing from 140 to -140 goes back through rest and stays inside the arc.
    const float yaw = m.yaw + engine::Mathf::Clamp(wantYaw - m.yaw, -turnRate * dt, turnRate * dt);
    const float elevation = m.elevation + engine::Mathf::Clamp(wantElevation - m.elevation, -elevationRate * dt, elevationRate * dt);
    if (yaw != m.yaw) {
      m.yaw = yaw;
      turret->SetLocalRotation(engine::Quaternion::Euler(0, m.restYaw + yaw, 0));
    }
    if (elevation != m.elevation) {
      m.elevation = elevation;
      // The model's barrels lift with a negative turn about their X.
      if (engine::Transform* barrel = m.barrel.get()) barrel->SetLocalRotation(engine::Quaternion::Euler(-elevation, 0, 0));
    }
  }
}
