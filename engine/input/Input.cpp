/*
 * Static front for the current World's input: each call finds that world's InputSystem and passes
 * the question on, so no input state is kept here. Mouse buttons are translated to key names and
 * answered by the same key queries as the keyboard. Only GetTouch adds a check of its own.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
// Looked up anew on each call; a cached reference would go on answering for the old world after
// the current one changes.
InputSystem& Sys() { return World::Current().GetSystem<InputSystem>(); }
}  // namespace

float Input::GetAxis(std::string_view name) { return Sys().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return Sys().GetAxisRaw(name); }
bool Input::GetButton(std::string_view name) { return Sys().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Sys().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Sys().GetButtonUp(name); }
bool Input::GetKey(std::string_view key) { return Sys().GetKey(key); }
bool Input::GetKeyDown(std::string_view key) { return Sys().GetKeyDown(key); }
bool Input::GetKeyUp(std::string_view key) { return Sys().GetKeyUp(key); }
bool Input::anyKey() { return Sys().anyKey(); }
bool Input::anyKeyDown() { return Sys().anyKeyDown(); }
Vector2 Input::mousePosition() { return Sys().mousePosition(); }
Vector2 Input::mouseScrollDelta() { return Sys().mouseScrollDelta(); }
// Going through the button's key name means this and GetKey with that name give the same answer.
bool Input::GetMouseButton(int button) { return Sys().GetKey(InputDevices::MouseButtonName(button)); }
bool Input::GetMouseButtonDown(int button) { return Sys().GetKeyDown(InputDevices::MouseButtonName(button)); }
bool Input::GetMouseButtonUp(int button) { return Sys().GetKeyUp(InputDevices::MouseButtonName(button)); }
int Input::touchCount() { return static_cast<int>(Sys().touches().size()); }
const std::vector<Touch>& Input::touches() { return Sys().touches(); }
const std::string& Input::inputString() { return Sys().inputString(); }
void Input::ResetInputAxes() { Sys().ResetInputAxes(); }

// Returns a copy. With two touches, indices 0 and 1 are valid; 2 or -1 logs an error and gives a
// default Touch. Negative values are tested before the cast to size_t, which would turn them into
// huge indices.
Touch Input::GetTouch(int index) {
  const auto& t = Sys().touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(t.size()) +
               " touches)");
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

}  // namespace engine
