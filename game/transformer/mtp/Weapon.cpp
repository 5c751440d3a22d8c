/*
 * Binds the gun's data, and the hand poses nested in it, to scene keys spelled like the members.
 */
#include "game/transformer/mtp/Weapon.h"

#include "engine/core/ReflectionImpl.h"

// The pose has its own binding because Weapon holds two of them, m_h_IK and o_h_IK, each read with
// these same two keys.
void MTP::IKPositions::Reflect(engine::Reflector<IKPositions>& r) {
  r.Field("pos", &IKPositions::pos).Field("rot", &IKPositions::rot);
}

NAVAL_REFLECT_NAMED(MTP::Weapon, "MTP.Weapon", MTP_Weapon) {
  r.Field("id", &MTP::Weapon::id)
      .Field("weaponType", &MTP::Weapon::weaponType)
      .Field("recoilSpeed", &MTP::Weapon::recoilSpeed)
      .Field("gunPrefab", &MTP::Weapon::gunPrefab)
      .Field("m_h_IK", &MTP::Weapon::m_h_IK)
      .Field("o_h_IK", &MTP::Weapon::o_h_IK)
      .Field("startRot_atHand", &MTP::Weapon::startRot_atHand)
      .Field("fireRate", &MTP::Weapon::fireRate)
      .Field("magazineAmmo", &MTP::Weapon::magazineAmmo)
      .Field("maxAmmo", &MTP::Weapon::maxAmmo)
      .Field("recoilY", &MTP::Weapon::recoilY)
      .Field("recoilZ", &MTP::Weapon::recoilZ);
}
