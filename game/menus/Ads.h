#pragma once
// One promoted item of the exit dialog, filled in the scene.
//
// Scene keys: "_image" (picture under assets/textures/), "_url" (the page its button opens),
// "BundleId" (the promoted application's identifier; not read by the game).
#include <string>

#include "engine/core/TypeInfo.h"

struct Ads {
  std::string _image;
  std::string _url;
  std::string BundleId;

  static void Reflect(engine::Reflector<Ads>& r);
};
