/*
 * Derives a control's tint and its readiness to react from its settings and one pressed flag.
 * Pointer events and disabling write the flag, and the queries work out their answer on each call,
 * so a change to a setting or a canvas group above counts from the next query on.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

NAVAL_REFLECT(Selectable) {
  r.Field("interactable", &Selectable::interactable)
      .Field("navigation", &Selectable::navigation)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectAt(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
  // Tested before the pressed flag, so a control switched off while held takes disabledColor at
  // once, although pressed_ is still true.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

Graphic* Selectable::tintedGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
