#pragma once
// What the view looks like below the surface: while the camera it sits on is under the water line,
// the scene's fog takes the colour of the water, from a lit green-blue near the surface to a dark
// blue at depth, and the ambient light dims with depth, so the seabed reads as seen through water
// and the submarine stays in view against it. On surfacing the scene's own fog and light come back.
// The fog's thickness stays the follow camera's (CameraManager).
//
// Scene keys (defaults in brackets): waterLevel [0] (world height of the surface), shallowColor
// [0.10, 0.34, 0.40] and deepColor [0.02, 0.07, 0.13] (the fog at the surface and at fullDepth),
// fullDepth [40] (world units below the surface where the water is darkest), ambientAtDepth [0.35]
// (the share of the scene's ambient light left at fullDepth), sunBelow [0.3] and sunAtDepth [0.1]
// (the share of the sun's light that reaches just under the surface and at fullDepth: the seabed
// is lit as at depth, not as a beach).
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class UnderwaterLook : public engine::Behaviour {
  NAVAL_COMPONENT(UnderwaterLook, engine::Behaviour)

 public:
  float waterLevel = 0;
  engine::Color shallowColor{0.10f, 0.34f, 0.40f, 1};
  engine::Color deepColor{0.02f, 0.07f, 0.13f, 1};
  float fullDepth = 40;
  float ambientAtDepth = 0.35f;
  float sunBelow = 0.3f;
  float sunAtDepth = 0.1f;

  bool underwater() const { return below_; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Surface();

  bool below_ = false;
  // The scene's own settings, kept while under water.
  bool fog_ = false;
  engine::Color fogColor_;
  float ambientIntensity_ = 1;
  float sunIntensity_ = 1;
};
