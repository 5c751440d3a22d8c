#pragma once
// The names of every key and button the input module knows. One name space covers keyboard keys,
// mouse buttons and gamepad buttons, so a binding or GetKey can name any of them:
//   keyboard: "A".."Z", "Alpha0".."Alpha9", "Keypad0".."Keypad9", "F1".."F12", "Space", "Return",
//     "Escape" (also the phone's back key), "Backspace", "Tab", "LeftShift", "RightShift",
//     "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow",
//     "RightArrow", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Minus", "Equals",
//     "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash",
//     "BackQuote", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide",
//     "KeypadPeriod"
//   mouse: "Mouse0" left, "Mouse1" right, "Mouse2" middle, "Mouse3", "Mouse4"
//   gamepad: "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart",
//     "GamepadGuide", "GamepadLeftStick", "GamepadRightStick", "GamepadLeftShoulder",
//     "GamepadRightShoulder", "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft",
//     "GamepadDpadRight"
// Gamepad axes (not keys): "GamepadLeftX", "GamepadLeftY", "GamepadRightX", "GamepadRightY"
// (-1..1, up is +1), "GamepadLeftTrigger", "GamepadRightTrigger" (0..1).
// These are the names the desktop event pump reports (engine/desktop/DesktopEvent.h).
#include <string_view>
#include <vector>

namespace engine::KeyNames {

bool IsKey(std::string_view name);          // any key or button above
bool IsGamepadAxis(std::string_view name);  // one of the gamepad axes
bool IsMouseButton(std::string_view name);
bool IsGamepadButton(std::string_view name);
const std::vector<std::string_view>& All();  // every key and button name

}  // namespace engine::KeyNames
