/*
 * Tracks objects in three parallel lists and shows one of two markers for each. CreateObject adds
 * an entry to every list and RemoveObject erases at one shared index, so an index means the same
 * object in all three. Each LateUpdate asks PlayerMachine for the active form and passes its
 * position and heading to Follow, which moves the rig and switches the markers.
 */
#include "game/naval/Radar.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "game/naval/PlayerMachine.h"
#include "game/naval/RadarObject.h"

using engine::Vector3;

NAVAL_REFLECT(Radar) {
  r.Field("switchDistance", &Radar::switchDistance).Field("playerTarget", &Radar::playerTarget);
}

Radar* Radar::Instance() { return dynamic_cast<Radar*>(RadarRig::Instance()); }

void Radar::Awake() { Record(this); }

void Radar::CreateObject(RadarObject* obj) {
  trackObjects.emplace_back(obj);
  engine::GameObject* look = obj->radarPrefab.get();
  engine::GameObject* blip = nullptr;
  engine::GameObject* rim = nullptr;
  if (look) {
    const Vector3 at = obj->transform()->position();
    blip = engine::Instantiate(look, at, engine::Quaternion::identity());
    // As a child the blip travels with its object; the rim marker stays unparented because Follow
    // places it in world space.
    blip->transform()->SetParent(obj->transform(), true);
    blip->transform()->SetLocalPosition(Vector3::zero());
    rim = engine::Instantiate(look, at, engine::Quaternion::identity());
  }
  obj->onRadar = blip;
  obj->onBorder = rim;
  // Null markers (no radarPrefab) are added too, to keep the indexes aligned; Follow skips such
  // pairs.
  radarObjects.emplace_back(blip);
  borderObjects.emplace_back(rim);
}

void Radar::RemoveObject(RadarObject* obj) {
  // The pairs stay aligned: the blip and the rim marker of one object leave at the same index.
  for (size_t i = 0; i < trackObjects.size(); ++i) {
    if (trackObjects[i].get() != obj) continue;
    trackObjects.erase(trackObjects.begin() + static_cast<long>(i));
    radarObjects.erase(radarObjects.begin() + static_cast<long>(i));
    borderObjects.erase(borderObjects.begin() + static_cast<long>(i));
    break;
  }
  engine::Destroy(obj->onRadar.get());
  engine::Destroy(obj->onBorder.get());
}

void Radar::LateUpdate() {
  PlayerMachine* machine = PlayerMachine::Find();
  engine::GameObject* form = machine ? machine->ActiveForm() : nullptr;
  if (!form) return;
  Follow(form->transform()->position(), form->transform()->forward());
}

void Radar::Follow(Vector3 player, Vector3 forward) {
  engine::Transform* rig = transform();
  rig->SetPosition(player + Vector3(0, kHeight, 0));
  const Vector3 flat(forward.x, 0, forward.z);
  // A form pointing straight up or down has no heading on the flat, so the rig keeps its last
  // rotation.
  if (flat.sqrMagnitude() > 1e-8f) rig->SetRotation(engine::Quaternion::LookRotation(flat));
  for (size_t i = 0; i < radarObjects.size(); ++i) {
    engine::GameObject* blip = radarObjects[i].get();
    engine::GameObject* rim = borderObjects[i].get();
    if (!blip || !rim) continue;
    // Read from the blip even while it is inactive: its transform still follows the parent.
    const Vector3 at = blip->transform()->position();
    if (Vector3::Distance(at, player) > switchDistance) {
      if (!rim->activeSelf()) rim->SetActive(true);
      if (blip->activeSelf()) blip->SetActive(false);
      // With a range of 30, an object 50 units away gets its marker 28 units from the player, on
      // the line towards it.
      rim->transform()->SetPosition(player + (at - player).normalized() * (switchDistance - kRimInset));
    } else {
      if (rim->activeSelf()) rim->SetActive(false);
      if (!blip->activeSelf()) blip->SetActive(true);
    }
  }
}
