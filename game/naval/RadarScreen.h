#pragma once
// Where the radar shows on the HUD: the radar camera draws into this object's rectangle, so the
// radar keeps its place among the other panels on every screen shape and below a banner.
//
// Scene keys: "radarCamera" (the radar rig's top-down camera).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class RadarScreen : public engine::Behaviour {
  NAVAL_COMPONENT(RadarScreen, engine::Behaviour)

 public:
  engine::Ref<engine::Camera> radarCamera;

  void LateUpdate() override;
};
