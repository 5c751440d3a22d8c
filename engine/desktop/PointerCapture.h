#pragma once
// Desktop front end: what the window does with the mouse pointer, from what the game asks
// (engine/input/Cursor.h) and the window's state.
// Locked is mouse look: the pointer is held in the window and hidden, and only its movement
// reaches the game ("Mouse X", "Mouse Y"). It is let go
//   - while the window has no focus,
//   - while the game is frozen (time scale 0: its instruction, pause and end panels are up), so
//     their buttons can be clicked,
//   - after the player presses Escape, until they click into the window again.
// Confined keeps the pointer inside the focused window. `visible` is honoured wherever the pointer
// is free, except that a lock let go always shows it: the player must see what they click.
#include "engine/desktop/DesktopEvent.h"
#include "engine/input/Cursor.h"

namespace engine {

struct PointerMode {
  bool relative = false;  // held and hidden; only movement is reported
  bool confined = false;  // kept inside the window
  bool shown = true;
  bool operator==(const PointerMode&) const = default;
};

class PointerCapture {
 public:
  // Notes the player's Escape (lets go of a held pointer) and clicks (take a let-go lock back).
  void Notice(const DesktopEvent& event);
  // The pointer for the coming frame.
  PointerMode Choose(CursorLockMode lock, bool visible, bool focused, bool frozen);
  // The pointer is held for mouse look (hidden). The game then sees it at the window's centre,
  // under the crosshair: a click goes where the player aims, never to a button an unseen pointer
  // happens to be over (Escape lets go of it, and then the buttons take clicks).
  bool held() const { return held_; }

 private:
  bool held_ = false;   // the last choice held the pointer
  bool letGo_ = false;  // Escape let go of the lock; a click takes it back
};

}  // namespace engine
