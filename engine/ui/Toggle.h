#pragma once
// An on/off switch: a click flips it; `graphic` (the check mark) is shown while it is on.
//
// Scene keys and defaults: "isOn" (false), "graphic" (none), "onValueChanged" (calls run with the
// new state; "dynamic": true passes it), and the Selectable keys.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
  NAVAL_COMPONENT(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // runs onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void UpdateVisuals();
  bool isOn_ = false;
};

}  // namespace engine
