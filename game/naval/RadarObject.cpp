/*
 * Registers with the rig and remembers that in tracked_, so an OnDisable before registration, or a
 * repeated one, removes nothing.
 */
#include "game/naval/RadarObject.h"

#include "engine/core/ReflectionImpl.h"
#include "game/naval/RadarRig.h"

NAVAL_REFLECT(RadarObject) { r.Field("radarPrefab", &RadarObject::radarPrefab); }

void RadarObject::Start() {
  if (RadarRig* radar = RadarRig::Instance()) {
    radar->CreateObject(this);
    tracked_ = true;
  }
}

void RadarObject::OnDisable() {
  if (!tracked_) return;
  tracked_ = false;
  if (RadarRig* radar = RadarRig::Instance()) radar->RemoveObject(this);
}
