#pragma once
// Animated caustics on the sea floor: a projector on the same object cycles through `frames` at
// `fps` frames per game second, looping, through its material's "_ShadowTex".
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Projector;
class Texture;
}  // namespace engine

class ProjctorCaustics : public engine::Behaviour {
  NAVAL_COMPONENT(ProjctorCaustics, engine::Behaviour)

 public:
  float fps = 30;
  std::vector<std::shared_ptr<engine::Texture>> frames;
  int frameIndex = 0;
  engine::Ref<engine::Projector> projector;

  void Start() override;
  // Shows the current frame and moves on to the next.
  void NextFrame();
};
