#pragma once
// A light source. Headless it only keeps its settings; the desktop renderer lights with them.
//
// Scene keys and defaults:
//   "type": 0 spot, 1 directional, 2 point (2)   "color" (white)   "intensity" (1)
//   "range": world units, spot and point (10)   "spotAngle": full cone opening, degrees (30)
//   "cullingMask": layers it lights (everything)
// A spot shines along its transform's forward; a directional light's rays travel along it.
#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Component {
  NAVAL_COMPONENT(Light, Component)

 public:
  LightType lightType = LightType::Point;  // scene key "type" (type() is the component's type info)
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  LayerMask cullingMask = LayerMask::Everything();
};

}  // namespace engine
