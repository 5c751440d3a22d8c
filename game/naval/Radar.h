#pragma once
// The radar rig: it hovers 180 units above the player's form in play, turned with its heading, and
// a top-down camera on the rig draws the blips into a corner of the HUD. Every tracked object
// (RadarObject) carries its blip as a child; one farther than switchDistance shows instead a rim
// marker on the circle switchDistance - 2 around the player, in its direction.
//
// Scene keys: switchDistance [30] (the radar's range, units), playerTarget (not read). Author the
// blips on the "Radar" layer, the rig's camera to draw only that layer and the main camera to leave
// it out.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/naval/RadarRig.h"

class RadarObject;

class Radar : public engine::Behaviour, public RadarRig {
  NAVAL_COMPONENT(Radar, engine::Behaviour)

 public:
  static constexpr float kHeight = 180;      // units above the player
  static constexpr float kRimInset = 2;      // units inside the range

  std::vector<engine::Ref<RadarObject>> trackObjects;
  std::vector<engine::Ref<engine::GameObject>> radarObjects;   // blips, parallel to borderObjects
  float switchDistance = 30;
  std::vector<engine::Ref<engine::GameObject>> borderObjects;  // rim markers
  engine::Ref<engine::Transform> playerTarget;

  // The recorded rig, else the first found in the loaded scenes (then recorded); null without one.
  static Radar* Instance();

  void CreateObject(RadarObject* obj) override;
  void RemoveObject(RadarObject* obj) override;
  void CreateRadarObjects() {}

  // Places the rig and the markers around `player` (world position and forward).
  void Follow(engine::Vector3 player, engine::Vector3 forward);

  void Awake() override;
  void LateUpdate() override;
};
