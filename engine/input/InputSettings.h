#pragma once
// The named axes and buttons and what feeds them, read from assets/settings/input.json, with
// built-in defaults for every name the game reads.
//
// File form (every key but "name" optional):
//   { "axes": [
//       { "name": "Horizontal", "type": "keys", "negative": "LeftArrow", "positive": "RightArrow",
//         "altNegative": "A", "altPositive": "D", "gravity": 3, "sensitivity": 3, "dead": 0.001,
//         "snap": true, "invert": false },
//       { "name": "Horizontal", "type": "gamepad", "axis": "GamepadLeftX", "dead": 0.19 },
//       { "name": "Mouse X", "type": "mouse", "axis": "X", "sensitivity": 0.1 },
//       { "name": "Fire1", "positive": "LeftControl", "altPositive": "Mouse0" } ] }
// Several entries may share a name: the axis reads the one with the largest magnitude, the button
// is held while any entry's positive key is held.
// Keys:
//   "type": "keys" (default: keys and buttons, see KeyNames.h), "mouse" (mouse movement), "gamepad"
//   "positive", "negative", "altPositive", "altNegative": key or button names; a named button is
//     held while its positive or alt positive key is held
//   "gravity": units per second the key axis falls back to 0 once released (default 3)
//   "sensitivity": keys: units per second it rises toward the pressed direction; mouse: axis units
//     per pixel of movement; gamepad: multiplier (defaults 3, 0.1, 1)
//   "dead": magnitudes below this read as 0; gamepad values are rescaled beyond it (default 0.001)
//   "snap": a key axis jumps to 0 when the opposite direction is pressed (default false)
//   "invert": flips the sign (default false)
//   "axis": mouse "X", "Y" or "ScrollWheel"; gamepad one of the gamepad axis names
// A file that reads well replaces the built-in table as a whole (names it leaves out are not
// bound). A file that cannot be read as a whole gets one error line naming the file and the field, and
// the built-in defaults are used instead (a half-read binding table would leave controls dead).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AxisType { Keys, Mouse, Gamepad };

struct AxisBinding {
  std::string name;
  AxisType type = AxisType::Keys;
  std::string positive, negative, altPositive, altNegative;
  float gravity = 3;      // per second
  float sensitivity = 3;  // see above; per type
  float dead = 0.001f;
  bool snap = false;
  bool invert = false;
  std::string axis;  // mouse or gamepad axis
};

struct InputSettings {
  std::vector<AxisBinding> axes;

  // "Horizontal", "Vertical" (arrows, WASD, left stick), "Fire1" (left control, left mouse,
  // gamepad A or right shoulder), "Fire2" (left alt, right mouse, gamepad B or left shoulder),
  // "Fire3" (left shift, middle mouse, gamepad X), "Throttle" (E up, Q down, gamepad triggers),
  // "Jump" (space, gamepad Y), "Shoot" (F, right shoulder), "Transform" (T, gamepad back),
  // "SwitchWeapon" (tab, gamepad d-pad right), "Mouse X", "Mouse Y"
  // (mouse and right stick), "Mouse ScrollWheel", "Submit" (return, gamepad A), "Cancel" (escape,
  // gamepad B).
  static InputSettings Defaults();
  // The settings in `file`; a missing file quietly gives the defaults, a bad one gives the
  // defaults and one error line.
  static InputSettings Load(const std::filesystem::path& file);
  // Reads `json` into `out`. False with `error` naming the field ("axes[2].gravity: expected a
  // number, got string") when anything is wrong; `out` is then untouched.
  static bool Parse(const nlohmann::json& json, InputSettings& out, std::string& error);
  // The bindings the game ships: <assets>/settings/input.json.
  static std::filesystem::path DefaultFile();
  // The player's own bindings once they have changed any (engine/platform/UserSettings.h,
  // input.json beside the settings file), else DefaultFile().
  static std::filesystem::path PlayerFile();
  // What the input system plays with: the player's file over the shipped one, plus every named
  // input of the shipped bindings that the player's file does not name at all (one the game
  // learned after the player saved their keys).
  static InputSettings LoadForPlayer();
  // The settings in the file form above (only the keys that differ from a fresh entry's).
  nlohmann::json ToJson() const;
  // Writes ToJson() to `file` (aside, then moved over the old one). False with an error line.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
