#pragma once
// Draws the mesh of the object's MeshFilter with its materials (one per mesh part; the first for all).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  NAVAL_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace engine
