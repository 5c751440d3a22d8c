#pragma once
// The list of guns made for robots so far (shared by every robot that uses the same catalogue).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/transformer/mtp/RunTimeWeapons.h"

namespace MTP {

class RunTimeReferences : public engine::Component {
  NAVAL_COMPONENT(RunTimeReferences, engine::Component)

 public:
  std::vector<std::shared_ptr<RunTimeWeapons>> runtime_weapons;

  // A new record for `w` with its starting rounds, appended to the list.
  std::shared_ptr<RunTimeWeapons> WeaponToRunTimeWeapons(Weapon* w);
  // Destroys the record's model and drops the record from the list.
  void RutimeWeapon(const std::shared_ptr<RunTimeWeapons>& rw);
};

}  // namespace MTP
