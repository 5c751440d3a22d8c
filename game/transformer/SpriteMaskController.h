#pragma once
// Hands a sprite's place in its atlas to the mask shader of its renderer ("_CustomUVS"), so the
// mask lines up with the sprite and not with the whole atlas.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

namespace engine {
class SpriteRenderer;
}

class SpriteMaskController : public engine::Behaviour {
  NAVAL_COMPONENT(SpriteMaskController, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
  engine::Vector4 m_uvs;  // the sprite's inner UV rectangle: uMin, vMin, uMax, vMax

  void Start() override;
};
