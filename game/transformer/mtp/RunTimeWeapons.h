#pragma once
// A gun the robot carries right now: its model in the hand, its rounds and the data it came from.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MTP {

class Weapon;
class WeaponHook;

struct RunTimeWeapons {
  engine::Ref<engine::GameObject> modelInstance;  // the gun's copy, held in the right hand
  int curAmmo = 0;      // rounds left; goes below zero with continued fire (nothing refills it)
  int curCarrying = 0;  // reserve
  engine::Ref<WeaponHook> wHook;       // the copy's hook: muzzle, laser, shot
  engine::Ref<Weapon> weaponActual;    // the catalogue entry
};

}  // namespace MTP
