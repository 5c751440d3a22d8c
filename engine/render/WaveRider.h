#pragma once
// Makes a vessel's hull ride the sea's waves: heaves, pitches and rolls a child object (the model's
// "Hull", else the first child) to the surface under its bow, stern and sides, while the vessel's
// own object stays where physics and steering put it. Looks only; nothing collides differently.
//
// The waves are read from the scene's sea (a MeshRenderer whose material has the shader "Sea" and
// the floats "_WaveHeight", "_WaveLength", "_WaveSpeed"), the same the renderer draws.
// Scene keys and defaults: "length": bow to stern, world units (40); "width": beam (8); "lift":
// share of the surface's heave the hull follows, 0..1 (0.8); "tilt": share of its slope (0.7).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SeaWaves.h"

namespace engine {

class WaveRider : public Behaviour {
  NAVAL_COMPONENT(WaveRider, Behaviour)

 public:
  float length = 40;
  float width = 8;
  float lift = 0.8f;
  float tilt = 0.7f;

  void Start() override;
  void LateUpdate() override;
  const SeaWaves& waves() const { return waves_; }
  float seaHeight() const { return seaHeight_; }

 private:
  Ref<Transform> hull_;
  Vector3 rest_;
  Quaternion restRotation_;
  SeaWaves waves_;
  float seaHeight_ = 0;
  bool found_ = false;
};

}  // namespace engine
