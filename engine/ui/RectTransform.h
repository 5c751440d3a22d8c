#pragma once
// The layout rectangle of a UI object, next to its Transform (which keeps the hierarchy). Values
// are in canvas units: the canvas's reference pixels (see Canvas.h); the canvas scale turns them
// into screen pixels.
//
// Scene keys and defaults:
//   "anchorMin", "anchorMax": [x, y] 0..1 within the parent's rectangle ([0.5, 0.5] both: a fixed
//     size box anchored at the parent's centre; [0, 0] and [1, 1]: stretch over the parent)
//   "pivot": [x, y] 0..1 within this rectangle, the point that anchoredPosition places ([0.5, 0.5])
//   "anchoredPosition": [x, y] canvas units from the anchor point to the pivot ([0, 0])
//   "sizeDelta": [x, y] canvas units added to the anchored span ([100, 100]: 100 x 100 when both
//     anchors coincide)
// The Transform's localScale x and y scale the rectangle about its pivot, children included; its
// localPosition and rotation are not used by UI layout (anchoredPosition places the rectangle).
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class GameObject;

// Where a laid-out rectangle lies and how big its units are: the rectangle in screen pixels and the
// screen pixels per local unit along x and y (canvas scale times the Transform scales above).
struct UIFrame {
  UIRect rect;
  Vector2 scale{1, 1};
};

class RectTransform : public Component {
  NAVAL_COMPONENT(RectTransform, Component)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Anchors at both corners of the parent and no margins: fills the parent exactly.
  void Stretch();
  // A fixed-size box: both anchors at `anchor`, pivot there too, `size` canvas units.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  // The size of this rectangle in canvas units, once laid out in its parent (scale not applied).
  Vector2 rectSize() const;
  // Where this rectangle is on the screen right now, pixels (computed from the canvas and every
  // parent rectangle; zero size outside a canvas).
  UIRect ScreenRect() const;
  // The canvas this object is drawn on (the nearest one above it, itself included), or null.
  Canvas* canvas() const;
  // Screen pixels per canvas unit at this object (canvas scale times the Transform scales).
  Vector2 PixelScale() const;

  // The frame of `go` inside `parent`, the frame of its parent: by its RectTransform, or filling
  // the parent when it has none (or holds a nested canvas).
  static UIFrame LayoutIn(const UIFrame& parent, const GameObject* go);
  // The frame of any object, worked out from its canvas down (zero outside a canvas).
  static UIFrame FrameOf(const GameObject* go);
};

}  // namespace engine
