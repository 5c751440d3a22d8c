#pragma once
// Input played by a script, for tests and bots. Calls made between two frames are seen by the next
// frame, exactly as device events would be:
//   ScriptedInput in;              // drives the current world's input system
//   in.PressKey("W");  world.Step(dt);   // Input::GetKeyDown("W") during this frame
//   world.Step(dt);                      // held, no longer "down"
//   in.ReleaseKey("W"); world.Step(dt);  // Input::GetKeyUp("W")
// Named buttons and axes can be driven directly, as the on-screen controls do.
#include <map>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;
class World;

class ScriptedInput {
 public:
  ScriptedInput();                      // the current world's input system
  explicit ScriptedInput(World& world);

  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);

  void PressButton(std::string_view name);    // a named button, as an on-screen button would
  void ReleaseButton(std::string_view name);
  void SetAxis(std::string_view name, float value);  // holds until changed or cleared
  void ClearAxis(std::string_view name);

  void MoveMouse(Vector2 position);      // screen pixels; the movement becomes this frame's delta
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  void Click(Vector2 position, int button = 0);  // move there and press; release it with MouseUp
  void Scroll(float notches);

  void GamepadAxis(std::string_view axis, float value);

  // Fingers: returns the finger id used.
  int TouchBegin(Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchEnd(int fingerId);
  void TouchCancel(int fingerId);

  void Type(std::string_view utf8);

  InputSystem& system() { return system_; }

 private:
  InputSystem& system_;
  Vector2 mouse_;
  int nextFinger_ = 0;
  std::map<int, Vector2> fingers_;  // last position of each finger down
};

}  // namespace engine
