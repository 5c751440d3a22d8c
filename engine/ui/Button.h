#pragma once
// A push button: clicked when a press is released over it while it is interactable. The click runs
// onClick's authored calls, then its code listeners.
//
// Scene keys: "onClick" (list of calls, see UIEvent.h), "cancel" (false: the back key, Escape or
// gamepad B, presses it while it is the frontmost such button on screen; UINavigation.h) and the
// Selectable keys, e.g.
//   "onClick": [{"target": "LevelManager", "component": "LevelManager", "method": "RetryLevel"}]
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
  NAVAL_COMPONENT(Button, Selectable)

 public:
  UIEvent<> onClick;
  bool cancel = false;

  // Clicks it from code, as a player would (nothing happens while it is not interactable).
  void Press();

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
