/*
 * Turns a pointer press on the control into a held virtual button of the input system, and the
 * release or a disable into its release.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

NAVAL_REFLECT(OnScreenButton) { r.Field("buttonName", &OnScreenButton::buttonName); }

void OnScreenButton::OnPointerDown(const PointerEvent&) {
  held_ = true;
  World::Current().GetSystem<InputSystem>().PressVirtualButton(buttonName);
}

void OnScreenButton::OnPointerUp(const PointerEvent&) {
  // Both a release and a disable end up here; the flag lets one release through per press.
  if (!held_) return;
  held_ = false;
  if (InputSystem* in = World::Current().FindSystem<InputSystem>()) in->ReleaseVirtualButton(buttonName);
}

void OnScreenButton::OnDisable() { OnPointerUp({}); }

}  // namespace engine
