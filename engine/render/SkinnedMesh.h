#pragma once
// Bends a skinned mesh with its model's bones: every frame each vertex follows the joints it is
// bound to, by its weights (linear blend skinning, on the CPU), so a designer's rigged character
// moves with the clips that turn its bones. The scene reader adds it to the objects of skinned
// meshes a "model" key places; the bones are the model's node objects under the same host.
//
// Scene keys: "model": the model (none), "part": the mesh part's name inside it ("").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Model.h"

namespace engine {

class SkinnedMesh : public Behaviour {
  NAVAL_COMPONENT(SkinnedMesh, Behaviour)

 public:
  std::shared_ptr<Model> model;
  std::string part;

  void Start() override;
  void LateUpdate() override;
  // The mesh this object now shows (its own copy, bent each frame); none until started.
  const std::shared_ptr<Mesh>& bentMesh() const { return bent_; }

 private:
  const ModelPart* part_ = nullptr;
  int skin_ = -1;
  std::vector<Ref<Transform>> joints_;
  std::shared_ptr<Mesh> bent_;
};

}  // namespace engine
