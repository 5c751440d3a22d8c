/*
 * Copies the sprite's rectangle to the material once, in Start, so a sprite swapped in later does
 * not update the mask by itself.
 */
#include "game/transformer/SpriteMaskController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

NAVAL_REFLECT(SpriteMaskController) {
  r.Field("m_spriteRenderer", &SpriteMaskController::m_spriteRenderer).Field("m_uvs", &SpriteMaskController::m_uvs);
}

void SpriteMaskController::Start() {
  m_spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!m_spriteRenderer) {
    engine::Log::Error("SpriteMaskController on '" + gameObject()->name + "': no SpriteRenderer on the object");
    return;
  }
  // Replaces any value loaded from the scene, so the field matches what the shader receives.
  m_uvs = m_spriteRenderer->spriteRect;
  m_spriteRenderer->material()->SetVector("_CustomUVS", m_uvs);
}
