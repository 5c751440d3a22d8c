#pragma once
// Base of everything drawn: its materials and whether it is drawn (the component's enabled flag).
// Scene key: "materials": list of material names (empty: the renderer's default look).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
  NAVAL_COMPONENT(Renderer, Component)

 public:
  std::vector<std::shared_ptr<Material>> materials;  // shared with every renderer that names them

  // The first material as shared (none when there is none).
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own first material: copied from the shared one on first use (made new when there
  // is none), so changes touch only this renderer.
  Material* material();

 protected:
  Renderer() = default;

 private:
  bool ownsFirst_ = false;
};

}  // namespace engine
