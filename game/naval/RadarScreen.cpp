/*
 * Converts this object's HUD rectangle into fractions of the screen every frame, so the camera's
 * viewport follows resizes and layout changes.
 */
#include "game/naval/RadarScreen.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

NAVAL_REFLECT(RadarScreen) { r.Field("radarCamera", &RadarScreen::radarCamera); }

void RadarScreen::LateUpdate() {
  engine::Camera* camera = radarCamera.get();
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  if (!camera || w <= 0 || h <= 0) return;
  const engine::UIRect r = engine::RectTransform::FrameOf(gameObject()).rect;
  // A panel starting at x 480 on a 1920 wide screen gives 0.25.
  camera->rect = {r.x / w, r.y / h, r.width / w, r.height / h};
}
