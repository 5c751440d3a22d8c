#pragma once
// The robot's weapon catalogue: the weapon templates by id, and the record of guns made from them.
//
// Scene keys: runTime (the RunTimeReferences that keeps the made guns), all_Weapons (list of
// MTP.Weapon references, usually templates: [{"template": "LaserRifle"}, ...]).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MTP {

class Weapon;
class RunTimeReferences;

class ResourcesManager : public engine::Component {
  NAVAL_COMPONENT(ResourcesManager, engine::Component)

 public:
  engine::Ref<RunTimeReferences> runTime;
  std::vector<engine::Ref<Weapon>> all_Weapons;
  std::map<std::string, int> w_dict;  // id -> index into all_Weapons

  // Clears the made guns and maps every id to its first weapon in all_Weapons.
  void Init();
  // The weapon with that id, or null.
  Weapon* GetWeapon(const std::string& id) const;
};

}  // namespace MTP
