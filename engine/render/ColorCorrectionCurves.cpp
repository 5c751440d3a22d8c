/*
 * Grades one colour: tint, then saturation, contrast and brightness, each channel clamped to 0..1
 * at the end.
 */
#include "engine/render/ColorCorrectionCurves.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/math/Mathf.h"

namespace engine {

NAVAL_REFLECT(ColorCorrectionCurves) {
  r.Field("saturation", &ColorCorrectionCurves::saturation)
      .Field("tint", &ColorCorrectionCurves::tint)
      .Field("brightness", &ColorCorrectionCurves::brightness)
      .Field("contrast", &ColorCorrectionCurves::contrast);
}

Color ColorCorrectionCurves::Apply(Color c) const {
  float rgb[3] = {c.r * tint.r, c.g * tint.g, c.b * tint.b};
  // The weights sum to 1 and are applied after the tint, so saturation 0 gives the grey of the
  // tinted colour.
  float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  for (float& v : rgb) {
    v = luma + (v - luma) * saturation;
    v = (v - 0.5f) * contrast + 0.5f + brightness;
    v = Mathf::Clamp01(v);
  }
  return {rgb[0], rgb[1], rgb[2], c.a};
}

}  // namespace engine
