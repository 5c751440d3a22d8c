#pragma once
// A visible cone of light under a spot light: every frame a four-sided open pyramid is built in
// the light's space from its angle and range, opaque at the apex (the light's colour at
// `maxOpacity`) and fading to nothing at the base.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Light;
class Mesh;
class MeshFilter;
}  // namespace engine

class VolumtericLightMesh : public engine::Behaviour {
  NAVAL_COMPONENT(VolumtericLightMesh, engine::Behaviour)

 public:
  engine::Ref<engine::MeshFilter> filter;
  engine::Ref<engine::Light> _light;
  float maxOpacity = 0.25f;
  std::shared_ptr<engine::Mesh> _mesh;

  void Start() override;
  void Update() override;

  // The cone for a light of `spotAngle` degrees and `range` units (a 0° angle gives a line).
  static std::shared_ptr<engine::Mesh> BuildCone(float spotAngle, float range, engine::Color color, float maxOpacity);
};
