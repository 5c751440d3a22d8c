/*
 * Runs onClick for a pointer click or a Press from code, both behind the same IsInteractable test.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UIEventFields.h"

namespace engine {

NAVAL_REFLECT(Button) { r.Field("onClick", &Button::onClick).Field("cancel", &Button::cancel); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine
