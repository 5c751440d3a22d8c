/*
 * Pairs one CreateObject with at most one RemoveObject: tracked_ is set only when a radar existed
 * at Start, and cleared before the removal.
 */
#include "game/naval/RadarObject.h"

#include "engine/core/ReflectionImpl.h"
#include "game/naval/Radar.h"

NAVAL_REFLECT(RadarObject) { r.Field("radarPrefab", &RadarObject::radarPrefab); }

void RadarObject::Start() {
  if (Radar* radar = Radar::Instance()) {
    radar->CreateObject(this);
    tracked_ = true;
  }
}

void RadarObject::OnDisable() {
  if (!tracked_) return;
  tracked_ = false;
  if (Radar* radar = Radar::Instance()) radar->RemoveObject(this);
}
