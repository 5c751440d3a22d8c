/*
 * Keeps the first material either shared or private to this renderer: the first material() call
 * swaps in a private copy, and SetSharedMaterial goes back to sharing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(Renderer) { r.Field("materials", &Renderer::materials); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials.empty()) materials.push_back(std::move(material));
  else materials.front() = std::move(material);
  // Otherwise the next material() would hand out the shared object itself, and changes would show
  // on other renderers.
  ownsFirst_ = false;
}

Material* Renderer::material() {
  if (!ownsFirst_) {
    std::shared_ptr<Material> own = materials.empty() || !materials.front()
                                        ? Material::Create(gameObject()->name + " (Instance)")
                                        : Material::Copy(*materials.front());
    // Must precede the swap below, while the front is still the source: "Hull" gives "Hull
    // (Instance)".
    if (!materials.empty() && materials.front()) own->name = materials.front()->name + " (Instance)";
    if (materials.empty()) materials.push_back(own);
    else materials.front() = own;
    ownsFirst_ = true;
  }
  return materials.front().get();
}

}  // namespace engine
