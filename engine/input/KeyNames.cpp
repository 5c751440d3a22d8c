/*
 * Builds the list of key and button names once, on first use, and answers membership questions
 * from it. Storage owns the strings; Set and All hold views into them, the first for fast lookup
 * and the second in list order. The strings must therefore stay unchanged after they are built.
 * Gamepad axes live in a separate set, so IsKey rejects them.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace engine::KeyNames {
namespace {

// Adding a name later could reallocate the vector and leave the views in Set and All dangling, so
// new names belong inside this initializer.
std::vector<std::string>& Storage() {
  static std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // The constructor arguments are a count and a character, giving "A", "B" and so on. Lookup is
    // case-sensitive, so "a" is not a key.
    for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
    for (int i = 0; i <= 9; ++i) n.push_back("Alpha" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) n.push_back("Keypad" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) n.push_back("F" + std::to_string(i));
    for (const char* k :
         {"Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl",
          "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Insert", "Delete", "Home", "End",
          "PageUp", "PageDown", "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket",
          "RightBracket", "Backslash", "BackQuote", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply",
          "KeypadDivide", "KeypadPeriod"})
      n.emplace_back(k);
    for (int i = 0; i <= 4; ++i) n.push_back("Mouse" + std::to_string(i));
    for (const char* k : {"GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart",
                          "GamepadGuide", "GamepadLeftStick", "GamepadRightStick", "GamepadLeftShoulder",
                          "GamepadRightShoulder", "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft",
                          "GamepadDpadRight"})
      n.emplace_back(k);
    return n;
  }();
  return names;
}

const std::unordered_set<std::string_view>& Set() {
  static const std::unordered_set<std::string_view> set(Storage().begin(), Storage().end());
  return set;
}

}  // namespace

bool IsKey(std::string_view name) { return Set().count(name) != 0; }

bool IsGamepadAxis(std::string_view name) {
  static const std::unordered_set<std::string_view> axes = {"GamepadLeftX",  "GamepadLeftY",       "GamepadRightX",
                                                           "GamepadRightY", "GamepadLeftTrigger", "GamepadRightTrigger"};
  return axes.count(name) != 0;
}

// The prefix alone is not enough: "Mouse7" starts correctly but is not in the list. In the same
// way "GamepadLeftX" is no gamepad button, because it is an axis.
bool IsMouseButton(std::string_view name) { return name.starts_with("Mouse") && IsKey(name); }
bool IsGamepadButton(std::string_view name) { return name.starts_with("Gamepad") && IsKey(name); }

const std::vector<std::string_view>& All() {
  static const std::vector<std::string_view> all(Storage().begin(), Storage().end());
  return all;
}

}  // namespace engine::KeyNames
