#pragma once
// The colour-grading image effect of a camera (the level's night look): switched on and off with the
// component's enabled flag, on the camera's object.
//
// Scene keys and defaults: "saturation": 0 grey .. 1 as is .. 2 vivid (1), "tint": multiplies the
// picture (white), "brightness": added, -1..1 (0), "contrast": around mid grey (1).
//
// Backend: when enabled on a drawn camera, grade its picture by Apply (or an equivalent shader).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class ColorCorrectionCurves final : public Component {
  NAVAL_COMPONENT(ColorCorrectionCurves, Component)

 public:
  float saturation = 1;
  Color tint = Color::white();
  float brightness = 0;
  float contrast = 1;

  // The graded colour of one pixel (alpha unchanged).
  Color Apply(Color c) const;
};

}  // namespace engine
