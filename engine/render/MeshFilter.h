#pragma once
// Which mesh an object shows (drawn by the MeshRenderer on the same object).
// Scene key: "mesh": a mesh name, e.g. a built-in "Cube" (none).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
  NAVAL_COMPONENT(MeshFilter, Component)

 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
