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
namespace {
// The screen, less the banner strips when `keepClear`.
UIRect BannerFreeArea(bool keepClear) {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const float top = static_cast<float>(Screen::BannerTop()), bottom = static_cast<float>(Screen::BannerBottom());
  // Strips that would leave less than half the screen are taken as a mistake and not kept clear.
  if (!keepClear || top + bottom > h * 0.5f) return {0, 0, w, h};
  return {0, bottom, w, h - top - bottom};
}
}  // namespace

NAVAL_REFLECT(Canvas) {
  r.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("uiScaleMode", &Canvas::uiScaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("keepClearOfBanners", &Canvas::keepClearOfBanners);
}

float Canvas::ScaleFactor() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
  // Blending in log space makes "halfway" mean the same stretch for a wider and a taller screen.
  const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
  const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  const float scale = std::exp2(logW + (logH - logW) * m);
  // Laid out below a banner, the canvas shrinks with the height it lost: it stays as many units
  // high as on the whole screen, so whatever fitted the screen fits the rest of it.
  const float areaHeight = BannerFreeArea(keepClearOfBanners).height;
  return areaHeight < h ? scale * (areaHeight / h) : scale;
}

Vector2 Canvas::CanvasSize() const {
  UIRect r = ScreenRect();
  float s = ScaleFactor();
  return {r.width / s, r.height / s};
}

UIRect Canvas::ScreenRect() const {
  if (isRootCanvas()) return BannerFreeArea(keepClearOfBanners);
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
