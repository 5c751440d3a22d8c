#pragma once
// Every graphic that is on the screen this moment, in the order it is drawn (back to front), with
// its rectangle in screen pixels and its colour as drawn. This one list is what the front end draws
// and what pointer hit-testing walks (front to back).
//
// Draw order: root canvases by sortingOrder (then creation order); inside a canvas, depth first in
// hierarchy order, a parent before its children, siblings in order. Left out: inactive objects,
// disabled graphics, disabled canvases (with their trees). Graphics faded to alpha 0 by a canvas
// group stay in the list: they still catch touches unless the group stops blocking raycasts.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Graphic;

struct UIElement {
  Graphic* graphic = nullptr;  // for immediate use within the frame
  const Canvas* canvas = nullptr;
  UIRect rect;                 // screen pixels, bottom-left origin
  Color color;                 // graphic colour x control tint, alpha x canvas-group alpha
  float scale = 1;             // screen pixels per canvas unit (font sizes, borders)
  bool interactable = true;    // canvas groups above allow interaction
  bool blocksRaycasts = true;  // canvas groups above let it catch touches
};

class UILayout {
 public:
  UILayout() = delete;
  // The current world's UI, back to front. Includes invisible (alpha 0) graphics; drawers skip
  // those with color.a == 0.
  static std::vector<UIElement> Collect();
  // The graphics under `screenPoint` that catch touches (raycastTarget, groups blocking
  // raycasts), topmost first.
  static std::vector<UIElement> RaycastAll(Vector2 screenPoint);
};

}  // namespace engine
