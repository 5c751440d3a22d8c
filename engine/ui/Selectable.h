#pragma once
// Base of the UI controls a player works (Button, Slider, Toggle): whether it reacts, and the tint
// its target graphic is drawn with in each state.
//
// Scene keys and defaults:
//   "interactable": reacts to presses (true). A control under a canvas group that is not
//     interactable does not react either, but still catches the touch.
//   "navigation": the keyboard and gamepad can give it the focus (true; UINavigation.h). Off for
//     controls whose keys belong to the game, such as the level's on-screen fire buttons
//   "targetGraphic": the graphic tinted by the state (the graphic on the same object)
//   "normalColor" (white), "pressedColor" ([0.78, 0.78, 0.78, 1]), "disabledColor"
//     ([0.78, 0.78, 0.78, 0.5]): multiplied into the target graphic's colour when drawn
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerHandler {
  NAVAL_COMPONENT(Selectable, Behaviour)

 public:
  bool interactable = true;
  bool navigation = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Own flag, the canvas groups above, enabled and active.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint for the current state.
  Color CurrentTint() const;
  // The graphic the tint applies to (targetGraphic, else the graphic on this object).
  Graphic* tintedGraphic() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 protected:
  Selectable() = default;

 private:
  bool pressed_ = false;
};

}  // namespace engine
