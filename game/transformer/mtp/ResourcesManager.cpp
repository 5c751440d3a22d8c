/*
 * Lets guns be looked up by weapon id through a map from id to list position; Init has to fill the
 * map before GetWeapon can find anything.
 */
#include "game/transformer/mtp/ResourcesManager.h"

#include "engine/core/ReflectionImpl.h"
#include "game/transformer/mtp/RunTimeReferences.h"
#include "game/transformer/mtp/Weapon.h"

NAVAL_REFLECT_NAMED(MTP::ResourcesManager, "MTP.ResourcesManager", MTP_ResourcesManager) {
  r.Field("runTime", &MTP::ResourcesManager::runTime).Field("all_Weapons", &MTP::ResourcesManager::all_Weapons);
}

namespace MTP {

void ResourcesManager::Init() {
  if (RunTimeReferences* rt = runTime.get()) rt->runtime_weapons.clear();
  for (size_t i = 0; i < all_Weapons.size(); ++i) {
    const Weapon* w = all_Weapons[i].get();
    // Empty slots are skipped but still counted, so the stored positions match the list.
    if (!w) continue;
    // The first weapon of an id wins; later namesakes are never found.
    w_dict.emplace(w->id, static_cast<int>(i));
  }
}

Weapon* ResourcesManager::GetWeapon(const std::string& id) const {
  auto it = w_dict.find(id);
  // The list is public and may have shrunk since Init, so the position is checked again.
  if (it == w_dict.end() || it->second < 0 || it->second >= static_cast<int>(all_Weapons.size())) return nullptr;
  return all_Weapons[static_cast<size_t>(it->second)].get();
}

}  // namespace MTP
