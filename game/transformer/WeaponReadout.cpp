/*
 * Writes the current gun's name and round count to a text label. LateUpdate follows the chain from
 * the robot's state manager to the gun and its weapon object, and DisplayName splits that object's
 * name into words. A missing link in the chain gives an empty line.
 */
#include "game/transformer/WeaponReadout.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"
#include "game/transformer/mtp/RunTimeWeapons.h"
#include "game/transformer/mtp/StatesManager.h"
#include "game/transformer/mtp/Weapon.h"

NAVAL_REFLECT(WeaponReadout) { r.Field("robot", &WeaponReadout::robot).Field("label", &WeaponReadout::label); }

std::string WeaponReadout::DisplayName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // A space goes in only where a capital follows a lower-case letter, so "SMGGun" stays whole.
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
    out += name[i];
  }
  return out;
}

void WeaponReadout::Awake() {
  if (!label) label = GetComponent<engine::Text>();
}

void WeaponReadout::LateUpdate() {
  engine::Text* text = label.get();
  const MTP::StatesManager* st = robot.get();
  if (!text) return;
  const auto& gun = st ? st->weaponManager.curWeapon : nullptr;
  const MTP::Weapon* w = gun ? gun->weaponActual.get() : nullptr;
  const std::string line = w ? DisplayName(w->gameObject()->name) + "  " + std::to_string(gun->curAmmo) : "";
  // An unchanged line is not written again.
  if (text->text != line) text->text = line;
}
