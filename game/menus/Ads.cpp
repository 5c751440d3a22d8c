/*
 * Registers the promoted item's fields for reflection under their scene keys.
 */
#include "game/menus/Ads.h"

#include "engine/core/ReflectionImpl.h"

void Ads::Reflect(engine::Reflector<Ads>& r) {
  r.Field("_image", &Ads::_image).Field("_url", &Ads::_url).Field("BundleId", &Ads::BundleId);
}
