/*
 * Keeps an on/off state and mirrors it into the enabled flag of an optional graphic. A click goes
 * through SetIsOn, which stores and redraws before it notifies, so a listener already sees the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventFields.h"

namespace engine {

NAVAL_REFLECT(Toggle) {
  r.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic).Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
  // Also ends the loop when the listeners of two toggles set each other to the same state.
  if (on == isOn_) return;
  isOn_ = on;
  UpdateVisuals();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateVisuals();
}

void Toggle::Awake() { UpdateVisuals(); }

void Toggle::UpdateVisuals() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
