#pragma once
// A flat picture in the world (a decal, a mask, a sign) cut from a texture atlas.
// Scene keys:
//   "sprite": the atlas texture, by name (none)
//   "spriteRect": the sprite's inner rectangle in the atlas as [uMin, vMin, uMax, vMax], 0..1
//                 ([0, 0, 1, 1]: the whole texture)
//   "materials": as every renderer; shaders that mask or tile the sprite read "_CustomUVS"
#include <memory>

#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

class SpriteRenderer final : public Renderer {
  NAVAL_COMPONENT(SpriteRenderer, Renderer)

 public:
  std::shared_ptr<Texture> sprite;
  Vector4 spriteRect{0, 0, 1, 1};
};

}  // namespace engine
