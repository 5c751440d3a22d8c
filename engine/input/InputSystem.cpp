/*
 * Turns what the devices and the UI reported since the last frame into the input state of this
 * frame. BeginFrame has to run before the frame's queries: it polls the backend, samples keys and
 * touches, runs the frame stages, samples the virtual buttons, and then works out axes and named
 * buttons for the Get methods to read. During playback a recorded InputFrame takes the place of
 * the devices and of those last steps. Axis states sit in a list parallel to settings_.axes and
 * are matched by index, so the two change together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputBackend.h"
#include "engine/input/KeyNames.h"
#include "engine/math/Mathf.h"

namespace engine {

InputSystem::InputSystem() { SetSettings(InputSettings::LoadForPlayer()); }

InputSystem::~InputSystem() = default;

// Both lists must keep the same length and order, so new settings start every axis at rest,
// dropping any motion in progress.
void InputSystem::SetSettings(InputSettings settings) {
  settings_ = std::move(settings);
  axisStates_.assign(settings_.axes.size(), AxisState{});
}

int InputSystem::AddFrameStage(std::function<void()> stage) {
  stages_.push_back({nextStageId_, std::move(stage)});
  return nextStageId_++;
}

void InputSystem::RemoveFrameStage(int id) {
  std::erase_if(stages_, [id](const Stage& s) { return s.id == id; });
}

// ---- [sampling] ---------------------------------------------------------------------------

// At most one change per key and frame, so a press and a release between two frames show as a
// frame held (and "down") followed by a frame "up".
void InputSystem::SampleKeys(std::map<std::string, InputDevices::PendingKey, std::less<>>& pending,
                             std::map<std::string, KeyState, std::less<>>& states) {
  // Tapping a key between two frames leaves press and release both set: the first frame takes the
  // press (held, down), the next takes the release (up). A lone flag that asks for the state the
  // key is already in is dropped, so it cannot fire later.
  for (auto& [name, p] : pending) {
    auto it = states.find(name);
    if (it == states.end()) it = states.emplace(name, KeyState{}).first;
    KeyState& k = it->second;
    k.down = k.up = false;
    if (!k.held) {
      if (p.press) {
        k.held = k.down = true;
        p.press = false;
      } else {
        p.release = false;
      }
    } else {
      if (p.release) {
        k.held = false;
        k.up = true;
        p.release = false;
      } else {
        p.press = false;
      }
    }
  }
}

void InputSystem::SampleTouches(float dt) {
  std::vector<Touch> previous = std::move(touches_);
  touches_.clear();
  auto& pending = devices_.touches_;
  std::vector<int> keep;
  for (int id : devices_.touchOrder_) {
    auto it = pending.find(id);
    if (it == pending.end()) continue;
    InputDevices::PendingTouch& p = it->second;
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaTime = dt;
    Vector2 last = p.position;
    for (const Touch& old : previous)
      if (old.fingerId == id) last = old.position;
    bool gone = false;
    // Began takes a frame of its own, even if the finger has already lifted; the end is then
    // reported next frame.
    if (p.began) {
      t.phase = TouchPhase::Began;
      p.began = false;
    } else {
      t.deltaPosition = p.position - last;
      if (p.canceled || p.ended) {
        t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        gone = true;
      } else {
        t.phase = t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    touches_.push_back(t);
    if (!gone) {
      keep.push_back(id);
    } else if (p.again) {
      // The same finger id came down again before its end was reported. The end goes out this
      // frame, and this fresh record starts with Began on the next.
      p = InputDevices::PendingTouch{p.againPosition, true, false, false, false, {}};
      keep.push_back(id);
    } else {
      pending.erase(it);
    }
  }
  devices_.touchOrder_ = std::move(keep);
}

void InputSystem::BeginFrame(float unscaledDt) {
  if (playback_) {
    ReplayFrame();
    return;
  }
  if (backend_) backend_->Poll(devices_);
  SampleKeys(devices_.keys_, keys_);
  mousePosition_ = devices_.mousePosition_;
  mouseDelta_ = devices_.mouseDelta_;
  wheel_ = devices_.wheel_;
  // Movement and wheel are spent once read, so they count for one frame; the position stays as the
  // devices left it.
  devices_.mouseDelta_ = devices_.wheel_ = Vector2::zero();
  text_ = std::move(devices_.text_);
  devices_.text_.clear();
  SampleTouches(unscaledDt);
  // A claim lasts until its key is let go. This runs after the keys are sampled and before the
  // stages, which may add new claims for this frame.
  std::erase_if(claimed_, [this](const std::string& key) {
    const KeyState* k = Key(key);
    return !k || !k->held;
  });

  // The UI reacts to this frame's pointers and may press virtual buttons, which count this frame.
  auto stages = stages_;
  // The loop goes over a copy, so a stage may add or remove stages; the change counts from the
  // next frame.
  for (const Stage& s : stages) s.fn();
  SampleKeys(virtualPending_, virtualButtons_);

  UpdateAxes(unscaledDt);
  UpdateButtons();
  if (recorder_) recorder_(Capture());
}

// Claims are not stored: their effect is already in the axis and button states.
InputFrame InputSystem::Capture() const {
  InputFrame f;
  f.keys.insert(keys_.begin(), keys_.end());
  f.bindings = axisStates_;
  f.buttons.insert(buttons_.begin(), buttons_.end());
  f.virtualButtons.insert(virtualButtons_.begin(), virtualButtons_.end());
  f.virtualAxes.insert(virtualAxes_.begin(), virtualAxes_.end());
  f.gamepadAxes.insert(devices_.gamepadAxes_.begin(), devices_.gamepadAxes_.end());
  f.mousePosition = mousePosition_;
  f.mouseDelta = mouseDelta_;
  f.wheel = wheel_;
  f.touches = touches_;
  f.text = text_;
  return f;
}

// Puts a recorded frame in place of sampling. Axis and button results are copied instead of
// computed, so neither the frame time nor the present claims matter.
void InputSystem::ReplayFrame() {
  InputFrame f;
  playback_(f);
  keys_.clear();
  keys_.insert(f.keys.begin(), f.keys.end());
  devices_.gamepadAxes_.clear();
  devices_.gamepadAxes_.insert(f.gamepadAxes.begin(), f.gamepadAxes.end());
  mousePosition_ = f.mousePosition;
  mouseDelta_ = f.mouseDelta;
  wheel_ = f.wheel;
  touches_ = f.touches;
  text_ = f.text;
  // The UI sees the replayed pointers as it saw the live ones; what it presses was recorded too.
  auto stages = stages_;
  for (const Stage& s : stages) s.fn();
  // Whatever the stages pressed or set just now gives way to the recorded values, so no press is
  // counted twice.
  virtualPending_.clear();
  virtualButtons_.clear();
  virtualButtons_.insert(f.virtualButtons.begin(), f.virtualButtons.end());
  virtualAxes_.clear();
  virtualAxes_.insert(f.virtualAxes.begin(), f.virtualAxes.end());
  buttons_.clear();
  buttons_.insert(f.buttons.begin(), f.buttons.end());
  if (f.bindings.size() == axisStates_.size()) {
    axisStates_ = f.bindings;
  } else if (reportedUnknown_.insert("replay:bindings").second) {
    Log::Error("Input: the replayed frames have " + std::to_string(f.bindings.size()) +
               " axis bindings, these input settings " + std::to_string(axisStates_.size()) +
               "; the keys' axes read as 0");
    for (AxisState& st : axisStates_) st = AxisState{};
  }
}

void InputSystem::UpdateAxes(float dt) {
  for (size_t i = 0; i < settings_.axes.size(); ++i) {
    const AxisBinding& b = settings_.axes[i];
    AxisState& s = axisStates_[i];
    switch (b.type) {
      case AxisType::Keys: {
        auto held = [this](const std::string& key) {
          const KeyState* k = key.empty() ? nullptr : Key(key);
          return k && k->held && !claimed_.count(key);
        };
        float target = (held(b.positive) || held(b.altPositive) ? 1.0f : 0.0f) -
                       (held(b.negative) || held(b.altNegative) ? 1.0f : 0.0f);
        if (target != 0) {
          // With snap, turning round starts from 0. Without it, the value first has to come back
          // to 0 at the sensitivity rate: from 1 at 3 units per second, that takes a third of a
          // second.
          if (b.snap && s.value * target < 0) s.value = 0;
          s.value = Mathf::MoveTowards(s.value, target, b.sensitivity * dt);
        } else {
          s.value = Mathf::MoveTowards(s.value, 0, b.gravity * dt);
        }
        s.raw = target;
        break;
      }
      case AxisType::Mouse: {
        float d = b.axis == "X" ? mouseDelta_.x : (b.axis == "Y" ? mouseDelta_.y : wheel_.y);
        s.value = s.raw = Tuned(LookDevice::Mouse, b.name, d * b.sensitivity);
        break;
      }
      case AxisType::Gamepad: {
        float v = GamepadAxisValue(b.axis);
        // Rescale beyond the dead zone so that a stick just past it starts near 0.
        float m = std::fabs(v);
        // With dead 0.19 a stick at 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and full tilt still
        // gives 1. The sign is put back because the sum works on the magnitude.
        v = m < b.dead ? 0.0f : Mathf::Sign(v) * (m - b.dead) / (1 - b.dead);
        s.value = s.raw = Tuned(LookDevice::Stick, b.name, v * b.sensitivity);
        break;
      }
    }
  }
}

void InputSystem::UpdateButtons() {
  for (auto& [name, st] : buttons_) st.down = st.up = false;
  for (auto& [name, now] : heldNow_) now = {};
  auto entry = [this](const std::string& name) -> HeldNow& {
    auto it = heldNow_.find(name);
    if (it == heldNow_.end()) it = heldNow_.emplace(name, HeldNow{}).first;
    it->second.named = true;
    return it->second;
  };
  // Just the positive keys count for a button: with the built-in bindings "Horizontal" is held by
  // RightArrow or D, not by LeftArrow.
  for (const AxisBinding& b : settings_.axes) {
    bool& held = entry(b.name).held;
    for (const std::string* key : {&b.positive, &b.altPositive})
      if (!key->empty())
        if (const KeyState* k = Key(*key); k && k->held && !claimed_.count(*key)) held = true;
  }
  for (const auto& [name, v] : virtualButtons_) {
    HeldNow& now = entry(name);
    now.held = now.held || v.held;
  }
  // Edges are taken from the combined state of all sources. Moving from LeftControl to GamepadA on
  // "Fire1" without a gap gives neither up nor down.
  for (const auto& [name, now] : heldNow_) {
    if (!now.named) continue;
    const bool held = now.held;
    NamedButton& st = buttons_[name];
    st.down = held && !st.held;
    st.up = !held && st.held;
    st.held = held;
  }
}

// ---- [queries] ----------------------------------------------------------------------------

const InputSystem::KeyState* InputSystem::Key(std::string_view key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : &it->second;
}

void InputSystem::SetLookTuning(LookDevice device, LookTuning tuning) {
  // A negative or non-finite sensitivity falls back to 1; 0 is accepted and stops the look axes of
  // that device.
  if (!std::isfinite(tuning.sensitivity) || tuning.sensitivity < 0) tuning.sensitivity = 1;
  look_[static_cast<int>(device)] = tuning;
}

float InputSystem::Tuned(LookDevice device, std::string_view name, float value) const {
  const bool x = name == kLookX, y = name == kLookY;
  if (!x && !y) return value;
  const LookTuning& t = look_[static_cast<int>(device)];
  return value * t.sensitivity * (y && t.invert ? -1.0f : 1.0f);
}

// Takes a held key away from named axes and buttons until it is released; GetKey still reports it.
// A key that is not held is not claimed.
void InputSystem::ClaimKey(std::string_view key) {
  if (const KeyState* k = Key(key); k && k->held) claimed_.emplace(key);
}

bool InputSystem::IsNameKnown(std::string_view name) const {
  for (const AxisBinding& b : settings_.axes)
    if (b.name == name) return true;
  return virtualAxes_.count(name) || virtualButtons_.count(name) || virtualPending_.count(name);
}

bool InputSystem::Known(std::string_view name, bool asButton) {
  if (IsNameKnown(name)) return true;
  if (reportedUnknown_.insert(std::string(name)).second)
    Log::Error(std::string("Input: ") + (asButton ? "button" : "axis") + " \"" + std::string(name) +
               "\" is not set up");
  return false;
}

// The source with the largest magnitude wins, sign kept: keys at -0.5 and a stick at 0.3 give
// -0.5. Equal magnitudes go to the earlier entry, and a virtual axis has to be strictly larger.
float InputSystem::GetAxis(std::string_view name) {
  if (!Known(name, false)) return 0;
  float best = 0;
  for (size_t i = 0; i < settings_.axes.size(); ++i) {
    const AxisBinding& b = settings_.axes[i];
    if (b.name != name) continue;
    // The smoothed state stays uninverted: it is the next frame's starting point.
    float v = b.invert ? -axisStates_[i].value : axisStates_[i].value;
    // Gamepad values already went through their dead zone in UpdateAxes; key values get theirs
    // here, leaving the stored state to keep moving.
    if (b.type == AxisType::Keys && std::fabs(v) < b.dead) v = 0;
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end() && std::fabs(it->second) > std::fabs(best))
    best = it->second;
  return best;
}

float InputSystem::GetAxisRaw(std::string_view name) {
  if (!Known(name, false)) return 0;
  float best = 0;
  for (size_t i = 0; i < settings_.axes.size(); ++i) {
    if (settings_.axes[i].name != name) continue;
    float v = settings_.axes[i].invert ? -axisStates_[i].raw : axisStates_[i].raw;
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end() && std::fabs(it->second) > std::fabs(best))
    best = it->second;
  return best;
}

bool InputSystem::GetButton(std::string_view name) {
  if (!Known(name, true)) return false;
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}
bool InputSystem::GetButtonDown(std::string_view name) {
  if (!Known(name, true)) return false;
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}
bool InputSystem::GetButtonUp(std::string_view name) {
  if (!Known(name, true)) return false;
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

namespace {
bool CheckKeyName(std::string_view key, std::set<std::string, std::less<>>& reported) {
  if (KeyNames::IsKey(key)) return true;
  // The prefix keeps key names apart from axis and button names in the shared set.
  if (reported.insert("key:" + std::string(key)).second)
    Log::Error("Input: unknown key name \"" + std::string(key) + "\"");
  return false;
}
}  // namespace

bool InputSystem::GetKey(std::string_view key) {
  if (!CheckKeyName(key, reportedUnknown_)) return false;
  const KeyState* k = Key(key);
  return k && k->held;
}
bool InputSystem::GetKeyDown(std::string_view key) {
  if (!CheckKeyName(key, reportedUnknown_)) return false;
  const KeyState* k = Key(key);
  return k && k->down;
}
bool InputSystem::GetKeyUp(std::string_view key) {
  if (!CheckKeyName(key, reportedUnknown_)) return false;
  const KeyState* k = Key(key);
  return k && k->up;
}

bool InputSystem::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.held; });
}
bool InputSystem::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.down; });
}

float InputSystem::GamepadAxisValue(std::string_view axis) const {
  auto it = devices_.gamepadAxes_.find(axis);
  return it == devices_.gamepadAxes_.end() ? 0.0f : it->second;
}

// ---- [virtual sources] --------------------------------------------------------------------

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
  // A NaN or infinite value is ignored and the earlier one stays. Others are stored as given,
  // without limiting them to -1..1.
  if (!std::isfinite(value)) return;
  auto it = virtualAxes_.find(name);
  if (it == virtualAxes_.end()) virtualAxes_.emplace(std::string(name), value);
  else it->second = value;
}

void InputSystem::ClearVirtualAxis(std::string_view name) {
  // Set to 0 rather than erased, so the name stays known and GetAxis logs no error.
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) it->second = 0;
}

void InputSystem::PressVirtualButton(std::string_view name) {
  auto it = virtualPending_.find(name);
  if (it == virtualPending_.end()) it = virtualPending_.emplace(std::string(name), InputDevices::PendingKey{}).first;
  // wantDown is what the caller last asked for, so calling this every frame while a button is down
  // makes one press.
  if (it->second.wantDown) return;
  it->second.wantDown = true;
  it->second.press = true;
}

void InputSystem::ReleaseVirtualButton(std::string_view name) {
  auto it = virtualPending_.find(name);
  if (it == virtualPending_.end() || !it->second.wantDown) return;
  it->second.wantDown = false;
  it->second.release = true;
}

void InputSystem::ResetInputAxes() {
  for (AxisState& s : axisStates_) s = AxisState{};
  for (auto& [name, v] : virtualAxes_) v = 0;
  // Releasing finds an existing entry and changes its flags, so the map can be walked meanwhile.
  // The buttons go up at the next sampling; keys still held move their axes again from 0.
  for (auto& [name, p] : virtualPending_) ReleaseVirtualButton(name);
}

}  // namespace engine
