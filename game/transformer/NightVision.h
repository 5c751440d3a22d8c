#pragma once
// Night for a level: the night sky, the level camera's colour grading on, the night light and the
// player's camera on, the day light off, and the level camera drawing only the gameplay layers
// ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Body", "Radar").
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}

class NightVision : public engine::Behaviour {
  NAVAL_COMPONENT(NightVision, engine::Behaviour)

 public:
  std::shared_ptr<engine::Material> nightSkybox;
  engine::Ref<engine::GameObject> MainCam;  // the level camera's object
  engine::Ref<engine::GameObject> PlayerCam;
  engine::Ref<engine::GameObject> light;  // the night light
  engine::Ref<engine::GameObject> DirectionalLight;  // the day light

  void Start() override;
};
