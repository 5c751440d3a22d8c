#pragma once
// The root of a screen overlay: everything below it in the hierarchy with a RectTransform is laid
// out over the whole screen and drawn on top of the 3D view. Several canvases draw in order of
// sortingOrder (higher on top; equal orders keep the order they were created in). Disabling the
// Canvas component hides its whole tree from drawing and from touches. A canvas below another
// canvas fills its parent's rectangle and adds its own enable switch.
//
// Scene keys and defaults:
//   "referenceResolution": [w, h] the screen size the layout was authored for ([800, 600])
//   "uiScaleMode": 0 constant pixel size (1 canvas unit = scaleFactor pixels), 1 scale with
//     screen size (default 1)
//   "matchWidthOrHeight": 0..1, scale-with-screen-size only: 0 follows the width, 1 the height,
//     in between blends them logarithmically (0)
//   "scaleFactor": pixels per canvas unit in constant pixel size mode (1)
//   "sortingOrder": draw order among canvases (0)
//   "keepClearOfBanners": a root canvas lays out between the strips a banner ad holds at the top
//     and bottom of the screen (Screen::BannerTop/BannerBottom) instead of over the whole screen
//     (true; the ad views' own canvas is the one that covers them)
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIRect.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Behaviour {
  NAVAL_COMPONENT(Canvas, Behaviour)

 public:
  Vector2 referenceResolution{800, 600};
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  int sortingOrder = 0;
  bool keepClearOfBanners = true;

  // Screen pixels per canvas unit at the current screen size (Screen.h).
  float ScaleFactor() const;
  // The canvas's rectangle in canvas units (the screen divided by the scale).
  Vector2 CanvasSize() const;
  // The screen, pixels, less the banner strips when it keeps clear of them (for a nested canvas:
  // its parent's rectangle).
  UIRect ScreenRect() const;
  // True for a canvas with no canvas above it.
  bool isRootCanvas() const;
  // Order of creation, the tie-break of equal sorting orders.
  long long creationIndex() const { return creationIndex_; }

  void Awake() override;

 private:
  long long creationIndex_ = 0;
};

}  // namespace engine
