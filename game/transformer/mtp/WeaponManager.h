#pragma once
// The robot's two guns by id, and the guns made from them.
#include <memory>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/transformer/mtp/RunTimeWeapons.h"

namespace MTP {

struct WeaponManager {
  std::string mainWeaponId;
  std::string secondaryWeaponID;
  std::shared_ptr<RunTimeWeapons> mainWeapon;
  std::shared_ptr<RunTimeWeapons> secondaryWeapon;
  std::shared_ptr<RunTimeWeapons> curWeapon;

  static void Reflect(engine::Reflector<WeaponManager>& r);
};

}  // namespace MTP
