#pragma once
// One gun the robot can carry, as data: put it on the root of a weapon template and list the
// template in the robot's catalogue (ResourcesManager). The gun model itself is another template
// carrying a WeaponHook.
//
// Scene keys (defaults in brackets):
//   id               catalogue key the robot asks for
//   weaponType       written to the animator integer "weaponType" when equipped
//   recoilSpeed      recoil time at which the recoil curves end
//   gunPrefab        the gun model template
//   m_h_IK, o_h_IK   right and left hand poses under the aim pivot ({"pos": [..], "rot": [..]})
//   startRot_atHand  the gun's local Euler angles in its holder on the right hand, degrees
//   fireRate [0.1]   seconds between shots
//   magazineAmmo [30], maxAmmo [60]   starting rounds and reserve
//   recoilY, recoilZ hand pitch (x 90 degrees) and hand push-back over recoil time
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/transformer/mtp/IKPositions.h"

namespace MTP {

class Weapon : public engine::Component {
  NAVAL_COMPONENT(Weapon, engine::Component)

 public:
  std::string id;
  int weaponType = 0;
  float recoilSpeed = 0;
  engine::Ref<engine::GameObject> gunPrefab;
  IKPositions m_h_IK;
  IKPositions o_h_IK;
  engine::Vector3 startRot_atHand;
  float fireRate = 0.1f;
  int magazineAmmo = 30;
  int maxAmmo = 60;
  engine::AnimationCurve recoilY;
  engine::AnimationCurve recoilZ;
};

}  // namespace MTP
