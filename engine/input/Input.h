#pragma once
// What game code reads of the player's input, for the current frame of the current world:
//   float throttle = Input::GetAxis("Vertical");
//   if (Input::GetButtonDown("Fire1")) Fire();
//   if (Input::GetKey("Escape")) ShowExitDialog();   // also the phone's back key
// Names of axes and buttons are those of the input settings (InputSettings.h); key names are those
// of KeyNames.h. An axis or button name that nothing defines reads as 0 / false with one error
// line per name. Values stay fixed for the whole frame; "Down" and "Up" hold for exactly one frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
 public:
  Input() = delete;

  static float GetAxis(std::string_view name);     // smoothed, -1..1 for keys and sticks
  static float GetAxisRaw(std::string_view name);  // keys give -1, 0 or 1 at once
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool anyKey();
  static bool anyKeyDown();

  // Mouse, in screen pixels with the origin at the bottom-left corner.
  static Vector2 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Touches of this frame, in the order the fingers touched down.
  static int touchCount();
  static Touch GetTouch(int index);  // an index out of range gives an empty touch and an error line
  static const std::vector<Touch>& touches();

  static const std::string& inputString();
  static void ResetInputAxes();
};

}  // namespace engine
