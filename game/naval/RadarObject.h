#pragma once
// Puts its object on the radar from its first frame until it first becomes inactive (a sunk ship),
// with a copy of radarPrefab as its blip and another as its rim marker.
//
// Scene keys: radarPrefab (the marker's look, on the "Radar" layer).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RadarObject : public engine::Behaviour {
  NAVAL_COMPONENT(RadarObject, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> radarPrefab;
  engine::Ref<engine::GameObject> onRadar;
  engine::Ref<engine::GameObject> onBorder;

  void Start() override;
  void OnDisable() override;

 private:
  bool tracked_ = false;
};
