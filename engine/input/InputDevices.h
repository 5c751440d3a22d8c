#pragma once
// What the keyboard, mouse, gamepads and touch screen reported since the last frame. The desktop
// front end feeds it from its event pump; ScriptedInput feeds it for tests and bots. The input
// system samples it once at the start of every frame, so whatever arrives between two frames is
// seen together by the next one. Main thread only.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (a window
// front end that counts from the top turns y into height - y).
//
// A press and a release that both arrive before the same frame are not lost: the key reads as
// held (and "went down") for that frame and "went up" in the next. Touches behave the same way.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputDevices {
 public:
  // Keys, mouse buttons and gamepad buttons by name (KeyNames.h). Auto-repeat presses of a held
  // key are ignored. Unknown names are ignored with one error line per name.
  void KeyDown(std::string_view key);
  void KeyUp(std::string_view key);

  // The pointer now at `position`; `delta` is the movement in pixels since the last report (it
  // differs from the position change while the cursor is locked).
  void MouseMove(Vector2 position, Vector2 delta);
  void MouseButtonDown(int button) { KeyDown(MouseButtonName(button)); }  // 0 left, 1 right, 2 middle
  void MouseButtonUp(int button) { KeyUp(MouseButtonName(button)); }
  void MouseWheel(Vector2 steps);  // wheel notches, y up is +1

  // A gamepad axis by name (KeyNames.h), -1..1 (triggers 0..1). Holds until changed.
  void GamepadAxis(std::string_view axis, float value);
  // A pad was unplugged: its buttons are released and its axes return to 0.
  void GamepadDisconnected();

  // Fingers by id; positions in screen pixels.
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);

  // Typed text (UTF-8), for text entry.
  void Text(std::string_view utf8);

  // The window lost focus: everything held is released, so no key stays stuck down.
  void ReleaseAll();

  static std::string MouseButtonName(int button);

 private:
  friend class InputSystem;
  struct PendingKey {
    bool wantDown = false;  // what the device says now
    bool press = false;     // a press not yet seen by a frame
    bool release = false;   // a release not yet seen by a frame
  };
  struct PendingTouch {
    Vector2 position;
    bool began = false;  // not yet reported as Began
    bool ended = false;
    bool canceled = false;
    bool again = false;   // the finger touched down anew after a lift this frame has not seen yet
    Vector2 againPosition;
  };
  std::map<std::string, PendingKey, std::less<>> keys_;
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  Vector2 wheel_;
  std::map<std::string, float, std::less<>> gamepadAxes_;
  std::map<int, PendingTouch> touches_;
  std::vector<int> touchOrder_;  // fingers in the order they touched down
  std::string text_;
  std::set<std::string, std::less<>> reportedKeys_;  // unknown names already reported
};

}  // namespace engine
