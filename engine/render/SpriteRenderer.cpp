/*
 * Registers the sprite and its atlas rectangle as scene keys; drawing happens elsewhere.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/render/Texture.h"

namespace engine {

NAVAL_REFLECT(SpriteRenderer) {
  r.Field("sprite", &SpriteRenderer::sprite).Field("spriteRect", &SpriteRenderer::spriteRect);
}

}  // namespace engine
