#pragma once
// Base of everything the UI draws (Image, Text, RawImage): a colour and whether it catches
// touches. A graphic is drawn while its component is enabled and its object active, under an
// enabled canvas; it needs a RectTransform on the same object (without one it fills its parent).
//
// Scene keys and defaults:
//   "color": [r, g, b, a] or "#rrggbb" (white)
//   "raycastTarget": catches presses and touches, so that the button or control it belongs to
//     (on its object or above it) receives them (true)
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
  NAVAL_COMPONENT(Graphic, Behaviour)

 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

 protected:
  Graphic() = default;
};

}  // namespace engine
