/*
 * Gathers device events into pending state for the next frame to sample. Keys, mouse buttons and
 * pad buttons share one map that keeps the current state apart from the press and release marks.
 * Mouse deltas, wheel steps and text add up, while the pointer position and pad axes keep their
 * latest value. Touches sit in a map by finger id, with a separate list for their order. The
 * methods here set marks and grow sums but do not reset them.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Device names come from outside (the front end, bot scripts); report each unknown one once.
bool CheckKey(std::string_view key, std::set<std::string, std::less<>>& reported) {
  if (KeyNames::IsKey(key)) return true;
  // insert().second is true just the first time a name goes in, which limits the log to one line
  // per name.
  if (reported.insert(std::string(key)).second) Log::Error("Input: unknown key name \"" + std::string(key) + "\"");
  return false;
}

}  // namespace

std::string InputDevices::MouseButtonName(int button) { return "Mouse" + std::to_string(button); }

void InputDevices::KeyDown(std::string_view key) {
  if (!CheckKey(key, reportedKeys_)) return;
  auto it = keys_.find(key);
  if (it == keys_.end()) it = keys_.emplace(std::string(key), PendingKey{}).first;
  PendingKey& k = it->second;
  // Without this exit, each repeat would set press again and a held key would seem to go down
  // anew.
  if (k.wantDown) return;  // auto-repeat
  k.wantDown = true;
  k.press = true;
}

void InputDevices::KeyUp(std::string_view key) {
  if (!CheckKey(key, reportedKeys_)) return;
  auto it = keys_.find(key);
  if (it == keys_.end() || !it->second.wantDown) return;
  // The press mark stays set. Down then up before a sample leaves wantDown false, press true and
  // release true, so the tap is still visible.
  it->second.wantDown = false;
  it->second.release = true;
}

void InputDevices::MouseMove(Vector2 position, Vector2 delta) {
  if (!Finite(position) || !Finite(delta)) return;
  mousePosition_ = position;
  // Deltas of 3 and 2 pixels between samples add up to 5. One NaN would spoil the whole sum, hence
  // the check above.
  mouseDelta_ += delta;
}

void InputDevices::MouseWheel(Vector2 steps) {
  if (Finite(steps)) wheel_ += steps;
}

void InputDevices::GamepadAxis(std::string_view axis, float value) {
  if (!KeyNames::IsGamepadAxis(axis) || !std::isfinite(value)) {
    Log::Error("Input: unknown gamepad axis \"" + std::string(axis) + "\" or bad value");
    return;
  }
  // 1.7 is stored as 1. The finite check must come first, because std::clamp would hand a NaN
  // back.
  gamepadAxes_[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputDevices::GamepadDisconnected() {
  // KeyUp changes flags but neither adds nor erases entries, so calling it inside this loop keeps
  // the iterators valid.
  for (auto& [name, k] : keys_)
    if (KeyNames::IsGamepadButton(name)) KeyUp(name);
  gamepadAxes_.clear();
}

void InputDevices::TouchDown(int fingerId, Vector2 position) {
  if (!Finite(position)) return;
  auto it = touches_.find(fingerId);
  if (it != touches_.end() && !it->second.ended && !it->second.canceled) {
    it->second.position = position;  // a second down for a finger already down: just a move
    return;
  }
  // A finger that lifted and touched again before a frame saw the lift: that frame reports the
  // lift, the next one the new touch.
  if (it != touches_.end()) {
    it->second.again = true;
    it->second.againPosition = position;
    return;
  }
  touches_[fingerId] = PendingTouch{position, true, false, false};
  touchOrder_.push_back(fingerId);
}

void InputDevices::TouchMove(int fingerId, Vector2 position) {
  auto it = touches_.find(fingerId);
  if (it == touches_.end() || it->second.ended || it->second.canceled || !Finite(position)) return;
  it->second.position = position;
}

void InputDevices::TouchUp(int fingerId, Vector2 position) {
  auto it = touches_.find(fingerId);
  if (it == touches_.end() || it->second.ended || it->second.canceled) return;
  // A bad position is dropped but the lift still counts, otherwise the finger would stay down.
  if (Finite(position)) it->second.position = position;
  it->second.ended = true;
}

void InputDevices::TouchCancel(int fingerId) {
  auto it = touches_.find(fingerId);
  if (it == touches_.end() || it->second.ended || it->second.canceled) return;
  it->second.canceled = true;
}

void InputDevices::Text(std::string_view utf8) { text_ += utf8; }

void InputDevices::ReleaseAll() {
  for (auto& [name, k] : keys_)
    if (k.wantDown) {
      k.wantDown = false;
      k.release = true;
    }
  gamepadAxes_.clear();
  // A finger that has already lifted keeps its normal end instead of turning into a cancel.
  for (auto& [id, t] : touches_)
    if (!t.ended) t.canceled = true;
}

}  // namespace engine
