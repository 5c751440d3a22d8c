/*
 * Works out how many screen pixels a canvas unit takes and which rectangle the canvas covers;
 * CanvasSize divides the second by the first. When scaling with the screen, ScaleFactor measures
 * the whole screen even for a nested canvas. Awake numbers the canvas and registers it with
 * UIInput.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

NAVAL_REFLECT(Canvas) {
  r.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("uiScaleMode", &Canvas::uiScaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Written as !(x > 0) so that a not-a-number size falls back to 1 as well.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
  // Blending in log space makes "halfway" mean the same stretch for a wider and a taller screen.
  const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
  // An 800x600 reference on a 1600x600 screen gives logs of 1 and 0, so a match of 0.5 yields
  // 2^0.5, about 1.41.
  const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::CanvasSize() const {
  UIRect r = ScreenRect();
  float s = ScaleFactor();
  return {r.width / s, r.height / s};
}

UIRect Canvas::ScreenRect() const {
  if (isRootCanvas()) return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  return RectTransform::FrameOf(gameObject()->transform()->parent()->gameObject()).rect;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform()->parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

void Canvas::Awake() {
  static const PerWorld<long long> counter;  // canvases woken so far in this world
  // Raised before it is read, so the first canvas gets 1 and 0 means not woken yet.
  creationIndex_ = ++counter.get();
  World::Current().GetSystem<UIInput>().Register(this);
}

}  // namespace engine
