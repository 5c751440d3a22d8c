/*
 * Forwards scripted actions to one InputSystem: keys, mouse, touches and text go in as device
 * events, while named buttons and axes go in as virtual sources. Nothing is applied here; the next
 * BeginFrame samples it. The object itself remembers only the mouse position, the next finger id
 * and where each finger is.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

// The world is looked up once, here; a later change of the current world does not redirect this
// object.
ScriptedInput::ScriptedInput() : ScriptedInput(World::Current()) {}
ScriptedInput::ScriptedInput(World& world) : system_(world.GetSystem<InputSystem>()) {}

void ScriptedInput::PressKey(std::string_view key) { system_.devices().KeyDown(key); }
void ScriptedInput::ReleaseKey(std::string_view key) { system_.devices().KeyUp(key); }
void ScriptedInput::PressButton(std::string_view name) { system_.PressVirtualButton(name); }
void ScriptedInput::ReleaseButton(std::string_view name) { system_.ReleaseVirtualButton(name); }
void ScriptedInput::SetAxis(std::string_view name, float value) { system_.SetVirtualAxis(name, value); }
void ScriptedInput::ClearAxis(std::string_view name) { system_.ClearVirtualAxis(name); }

void ScriptedInput::MoveMouse(Vector2 position) {
  // The delta is taken from the last scripted position, so mouse_ must be updated afterwards.
  // Moving from (10, 5) to (14, 5) passes (4, 0).
  system_.devices().MouseMove(position, position - mouse_);
  mouse_ = position;
}
void ScriptedInput::MouseDown(int button) { system_.devices().MouseButtonDown(button); }
void ScriptedInput::MouseUp(int button) { system_.devices().MouseButtonUp(button); }
void ScriptedInput::Click(Vector2 position, int button) {
  MoveMouse(position);
  MouseDown(button);
}
void ScriptedInput::Scroll(float notches) { system_.devices().MouseWheel({0, notches}); }
void ScriptedInput::GamepadAxis(std::string_view axis, float value) { system_.devices().GamepadAxis(axis, value); }

int ScriptedInput::TouchBegin(Vector2 position) {
  // Ids are not reused, so each scripted touch stays distinct.
  int id = nextFinger_++;
  fingers_[id] = position;
  system_.devices().TouchDown(id, position);
  return id;
}
void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
  fingers_[fingerId] = position;
  system_.devices().TouchMove(fingerId, position);
}
void ScriptedInput::TouchEnd(int fingerId) {
  auto it = fingers_.find(fingerId);
  // An unknown or already ended finger has no stored position to lift from, so the call does
  // nothing.
  if (it == fingers_.end()) return;
  system_.devices().TouchUp(fingerId, it->second);
  fingers_.erase(it);
}
void ScriptedInput::TouchCancel(int fingerId) {
  fingers_.erase(fingerId);
  system_.devices().TouchCancel(fingerId);
}
void ScriptedInput::Type(std::string_view utf8) { system_.devices().Text(utf8); }

}  // namespace engine
