/*
 * Overrides the global fog, ambient light and sun while this object is below the water level, and
 * puts them back on surfacing or when disabled. The first submerged frame saves the scene's values
 * and later frames scale those saved values, so the dimming does not compound. below_ tells
 * whether saved values are held.
 */
#include "game/naval/UnderwaterLook.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

NAVAL_REFLECT(UnderwaterLook) {
  r.Field("waterLevel", &UnderwaterLook::waterLevel)
      .Field("shallowColor", &UnderwaterLook::shallowColor)
      .Field("deepColor", &UnderwaterLook::deepColor)
      .Field("fullDepth", &UnderwaterLook::fullDepth)
      .Field("ambientAtDepth", &UnderwaterLook::ambientAtDepth)
      .Field("sunBelow", &UnderwaterLook::sunBelow)
      .Field("sunAtDepth", &UnderwaterLook::sunAtDepth);
}

using engine::RenderSettings;

void UnderwaterLook::LateUpdate() {
  const float depth = waterLevel - transform()->position().y;
  if (depth <= 0) {
    if (below_) Surface();
    return;
  }
  if (!below_) {
    below_ = true;
    fog_ = RenderSettings::fog;
    fogColor_ = RenderSettings::fogColor;
    ambientIntensity_ = RenderSettings::ambientIntensity;
    if (engine::Light* sun = RenderSettings::sun.get().get()) sunIntensity_ = sun->intensity;
  }
  // At depth 10 of 40, t is 0.25 and the sun keeps 0.25 of its saved intensity. A fullDepth of
  // zero or less means darkest at once and avoids the division.
  const float t = fullDepth > 0 ? engine::Mathf::Clamp01(depth / fullDepth) : 1.0f;
  RenderSettings::fog = true;
  RenderSettings::fogColor = engine::Color::Lerp(shallowColor, deepColor, t);
  RenderSettings::ambientIntensity = ambientIntensity_ * engine::Mathf::Lerp(1.0f, ambientAtDepth, t);
  if (engine::Light* sun = RenderSettings::sun.get().get()) sun->intensity = sunIntensity_ * engine::Mathf::Lerp(sunBelow, sunAtDepth, t);
}

// The render settings are global and would otherwise stay dimmed.
void UnderwaterLook::OnDisable() {
  if (below_) Surface();
}

void UnderwaterLook::Surface() {
  below_ = false;
  RenderSettings::fog = fog_;
  RenderSettings::fogColor = fogColor_;
  RenderSettings::ambientIntensity = ambientIntensity_;
  if (engine::Light* sun = RenderSettings::sun.get().get()) sun->intensity = sunIntensity_;
}
