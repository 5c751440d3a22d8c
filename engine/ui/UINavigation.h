#pragma once
// Keyboard and gamepad use of the UI: one control at a time has the focus, drawn with an outline
// while the player steers by keys, and the keys work it as a click would.
//   Tab / Shift+Tab        next / previous control in reading order (top to bottom, left to right)
//   arrows, d-pad, stick   the nearest control in that direction (a focused slider takes left and
//                          right as its value, a tenth of its range per press)
//   Return, keypad Enter,  press the focused button or flip the focused toggle
//   gamepad A
//   Escape, gamepad B,     press the frontmost button marked "cancel" (Button.h): the back key
//   gamepad Start          (B, a weapon in play, leaves the game's own controls alone)
// A control can take the focus while it is interactable, its "navigation" flag is on and nothing
// drawn over it catches its centre (a dialog's backdrop covers the screen behind it). When the
// focused control goes away (its panel closed, a dialog opened over it) the focus goes back to the
// control focused before, where it can be reached again (the button that opened the panel), else to
// the first control in reading order, so the keys always have something to work. With nothing focused the
// first key only shows the focus (Enter on a screen with a single button presses it). A mouse press
// hides the outline until the next key.
//
// Runs in the input system's frame stage right after the pointers, before any Update: game code
// reading the same keys in this frame can ask whether the UI used them (cancelUsed, submitUsed).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UINavigation : public WorldSystem {
 public:
  UINavigation();
  ~UINavigation() override;

  Selectable* focused() const { return focused_.get(); }
  // Gives the focus to `s` (null: none) and shows the outline.
  void Focus(Selectable* s);
  // The focused control's rectangle while the outline is shown (keys were used last).
  std::optional<UIRect> Outline() const;
  // While set, the keys do nothing here (a controls screen waiting for the key to bind); the back
  // key still reads as used, so nothing else answers it.
  bool suspended = false;

  // The back key pressed a cancel button this frame / the submit key pressed a control.
  bool cancelUsed() const { return cancelUsed_; }
  bool submitUsed() const { return submitUsed_; }

  // The controls the keys can reach now, in reading order.
  std::vector<Selectable*> Reachable() const;
  // The frontmost cancel button nothing covers, or null. With `includeGameControls`, also those
  // whose navigation flag is off (the level's pause button leaves the arrows to the steering but
  // still answers Escape and the gamepad's Start).
  Button* FrontmostCancel(bool includeGameControls) const;

  // One frame of keys; the input system's frame stage calls it.
  void Process();

 private:
  enum class Move { None, Up, Down, Left, Right, Next, Previous };
  Move ReadMove();
  Selectable* Neighbour(Selectable* from, Move move, const std::vector<Selectable*>& all) const;
  // Moves the focus to `s`, remembering the one it leaves.
  void MoveFocus(Selectable* s);
  // The focus after the focused control went away.
  Selectable* Fallback(const std::vector<Selectable*>& all) const;

  Ref<Selectable> focused_;
  std::vector<Ref<Selectable>> earlier_;  // controls focused before, oldest first (a few)
  bool showOutline_ = false;
  bool cancelUsed_ = false;
  bool submitUsed_ = false;
  // The stick moves the focus once per push, then again every repeat interval while held.
  Vector2 stickHeld_;
  float stickRepeatAt_ = 0;
  float clock_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
