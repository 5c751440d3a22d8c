#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(Image) {
  r.Field("sprite", &Image::sprite)
      .Field("type", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("preserveAspect", &Image::preserveAspect);
}

// The stored value may come straight from a scene file, so it is clamped on the way out too.
float Image::fillAmount() const { return fillAmount_ < 0 ? 0 : (fillAmount_ > 1 ? 1 : fillAmount_); }

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
}

Image::FillGeometry Image::Fill(const UIRect& rect) const {
  FillGeometry g{rect, {0, 0, 1, 1}};
  if (imageType != ImageType::Filled || fillMethod == FillMethod::Radial360) return g;
  const float t = fillAmount();
  if (fillMethod == FillMethod::Horizontal) {
    g.rect.width = rect.width * t;
    g.uv.width = t;
    if (fillOrigin == 1) {  // from the right edge
      g.rect.x = rect.xMax() - g.rect.width;
      g.uv.x = 1 - t;
    }
  } else {
    g.rect.height = rect.height * t;
    g.uv.height = t;
    if (fillOrigin == 1) {  // from the top edge
      g.rect.y = rect.yMax() - g.rect.height;
      g.uv.y = 1 - t;
    }
  }
  return g;
}

}  // namespace engine
