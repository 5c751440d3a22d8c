#pragma once
// Throws its material's "_ShadowTex" picture onto the surfaces in front of it (the sea-floor
// caustics), along its forward.
//
// Scene keys and defaults: "material" (material name, none), "orthographic" (true),
// "orthographicSize": half the height covered, world units (10), "aspectRatio": width / height (1),
// "fieldOfView": degrees, perspective only (60), "nearClipPlane" (0.1), "farClipPlane" (100),
// "ignoreLayers": layers it does not light (none)
//
// Backend: viewProjection() maps world points into the projector's clip space (OpenGL conventions);
// x and y in -1..1 are inside the picture.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

class Projector final : public Component {
  NAVAL_COMPONENT(Projector, Component)

 public:
  std::shared_ptr<Material> material;
  bool orthographic = true;
  float orthographicSize = 10;
  float aspectRatio = 1;
  float fieldOfView = 60;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  LayerMask ignoreLayers = LayerMask::Nothing();

  Matrix4x4 viewProjection() const;
};

}  // namespace engine
