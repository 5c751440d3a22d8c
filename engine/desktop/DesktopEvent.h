#pragma once
// Desktop backend: what happened at the keyboard, mouse, gamepads and window since the last poll, as
// plain records for the input module and the front end.
//
// Key names (the same names the input bindings use): "A".."Z", "Alpha0".."Alpha9", "Keypad0".."Keypad9",
// "F1".."F12", "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift",
// "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow",
// "RightArrow", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Minus", "Equals",
// "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash",
// "BackQuote", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide",
// "KeypadPeriod"; keys without a name are "Unknown". Keys are physical positions, so WASD stays
// WASD on any layout.
// Mouse buttons: "Mouse0" left, "Mouse1" right, "Mouse2" middle, "Mouse3", "Mouse4".
// Gamepad buttons: "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart",
// "GamepadGuide", "GamepadLeftStick", "GamepadRightStick", "GamepadLeftShoulder",
// "GamepadRightShoulder", "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft", "GamepadDpadRight".
// Gamepad axes: "GamepadLeftX", "GamepadLeftY", "GamepadRightX", "GamepadRightY" (-1..1, Y up is +1),
// "GamepadLeftTrigger", "GamepadRightTrigger" (0..1). No dead zone is applied here.
#include <string>

namespace engine {

struct DesktopEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxis,
    GamepadConnected,
    GamepadDisconnected,
    TouchDown,
    TouchMove,
    TouchUp,
    TextInput,
    FocusGained,
    FocusLost,
    Resized,
    Quit,
  };
  Type type = Type::Quit;
  std::string key;      // key, mouse button, gamepad button or axis name (see above)
  std::string text;     // TextInput: the typed characters, UTF-8
  bool repeat = false;  // KeyDown sent again by the keyboard's auto-repeat
  float x = 0, y = 0;   // mouse or finger position in window pixels, origin top-left
  float dx = 0, dy = 0; // mouse movement in pixels (y down), or wheel steps (y up is +1)
  float value = 0;      // gamepad axis position
  int device = 0;       // gamepad instance id, or finger id for touches
  int width = 0, height = 0;  // Resized: new drawable size in pixels
};

}  // namespace engine
