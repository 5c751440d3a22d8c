/*
 * Makes gun records and lists them; each record is shared, so it lives until both the list and its
 * last holder let go.
 */
#include "game/transformer/mtp/RunTimeReferences.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "game/transformer/mtp/Weapon.h"
#include "game/transformer/mtp/WeaponHook.h"

NAVAL_REFLECT_NAMED(MTP::RunTimeReferences, "MTP.RunTimeReferences", MTP_RunTimeReferences) {}

namespace MTP {

std::shared_ptr<RunTimeWeapons> RunTimeReferences::WeaponToRunTimeWeapons(Weapon* w) {
  auto rw = std::make_shared<RunTimeWeapons>();
  rw->weaponActual = w;
  // A null weapon still yields a listed record, with zero rounds.
  if (w) {
    rw->curAmmo = w->magazineAmmo;
    rw->curCarrying = w->maxAmmo;
  }
  runtime_weapons.push_back(rw);
  return rw;
}

void RunTimeReferences::RutimeWeapon(const std::shared_ptr<RunTimeWeapons>& rw) {
  if (!rw) return;
  // The model goes even if the record is not in the list.
  if (engine::GameObject* model = rw->modelInstance.get()) engine::Destroy(model);
  auto it = std::find(runtime_weapons.begin(), runtime_weapons.end(), rw);
  if (it != runtime_weapons.end()) runtime_weapons.erase(it);
}

}  // namespace MTP
