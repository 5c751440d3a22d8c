#pragma once
// A storm over a level: the sea turns rough (the storm sea's higher, longer waves, which the hulls
// ride as the renderer draws them), the day light dims, and rain and wind-blown spray sweep past the
// player's view, slanted by the wind. The fog, ambient light and grey sky come with a
// SceneRenderSettings on the same object. Looks only: nothing in the simulation reads it.
//
// Scene keys: sea (the scene's sea renderer), stormSea (its material for the storm), sun (the day
// light), sunIntensity (its brightness in the storm), weather (the rain and spray, kept over the
// main camera), wind (world units a second the rain and spray drift with, along the water).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Light;
class Material;
class MeshRenderer;
}  // namespace engine

class Storm : public engine::Behaviour {
  NAVAL_COMPONENT(Storm, engine::Behaviour)

 public:
  engine::Ref<engine::MeshRenderer> sea;
  std::shared_ptr<engine::Material> stormSea;
  engine::Ref<engine::Light> sun;
  float sunIntensity = 0.45f;
  engine::Ref<engine::Transform> weather;
  engine::Vector3 wind{6, 0, -3};

  // On waking with the level, before the hulls first measure the waves.
  void Awake() override;
  void LateUpdate() override;
};
