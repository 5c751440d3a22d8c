#pragma once
// The input service of a world. At the start of every frame (before any component runs) it asks
// its backend for events, samples the devices, lets the on-screen controls react to the pointers
// (the UI's frame stage), and then works out the named axes and buttons. Everything game code
// reads through Input stays fixed for the rest of the frame, and "went down" / "went up" hold for
// exactly one frame.
//
// On-screen controls (sticks, touch pads, HUD buttons) and scripts drive named inputs as virtual
// sources: SetVirtualAxis holds a value until changed; PressVirtualButton / ReleaseVirtualButton
// go through the same frame sampling as real keys. A named axis reads the largest magnitude of its
// bindings and its virtual value; a named button is held while any binding or its virtual source
// holds it.
//
// Key axes move toward their target at `sensitivity` per second and fall back at `gravity` per
// second of real time, so they keep working while the game is frozen (time scale 0).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSettings.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputBackend;

// The player's feel for looking around, per device: the look axes ("Mouse X", "Mouse Y") that the
// mouse, the gamepad's sticks and the on-screen touch pads feed are multiplied by `sensitivity`,
// and "Mouse Y" is flipped when `invert` is set (push up to look down).
enum class LookDevice { Mouse, Stick, Touch };
struct LookTuning {
  float sensitivity = 1;
  bool invert = false;
  bool operator==(const LookTuning&) const = default;
};
inline constexpr const char* kLookX = "Mouse X";
inline constexpr const char* kLookY = "Mouse Y";

class InputSystem : public WorldSystem {
 public:
  // Reads InputSettings::LoadForPlayer() (defaults when the files are missing or bad).
  InputSystem();
  ~InputSystem() override;

  void BeginFrame(float unscaledDt) override;
  int Order() const override { return -1000; }  // input comes before every other system

  // Replaces the bindings (the current axis values start again from 0).
  void SetSettings(InputSettings settings);
  const InputSettings& settings() const { return settings_; }

  // Where device events come from. The backend must outlive the system or be reset to null.
  void SetBackend(InputBackend* backend) { backend_ = backend; }
  InputDevices& devices() { return devices_; }

  // Called every frame right after the devices are sampled and before named inputs are worked
  // out; the UI's pointer handling runs here so that its virtual buttons count this frame.
  // Returns an id for RemoveFrameStage.
  int AddFrameStage(std::function<void()> stage);
  void RemoveFrameStage(int id);

  // ---- what the frame saw (Input.h is the game-facing form) ----
  float GetAxis(std::string_view name);
  float GetAxisRaw(std::string_view name);
  bool GetButton(std::string_view name);
  bool GetButtonDown(std::string_view name);
  bool GetButtonUp(std::string_view name);
  bool GetKey(std::string_view key);
  bool GetKeyDown(std::string_view key);
  bool GetKeyUp(std::string_view key);
  bool anyKey() const;      // some key or button is held
  bool anyKeyDown() const;  // some key or button went down this frame
  Vector2 mousePosition() const { return mousePosition_; }  // screen pixels, bottom-left origin
  Vector2 mouseDelta() const { return mouseDelta_; }        // pixels this frame
  Vector2 mouseScrollDelta() const { return wheel_; }       // notches this frame
  const std::vector<Touch>& touches() const { return touches_; }
  const std::string& inputString() const { return text_; }  // text typed since the last frame
  float GamepadAxisValue(std::string_view axis) const;      // raw, no dead zone

  // ---- virtual sources ----
  void SetVirtualAxis(std::string_view name, float value);
  void ClearVirtualAxis(std::string_view name);
  void PressVirtualButton(std::string_view name);
  void ReleaseVirtualButton(std::string_view name);
  // Every axis value back to 0 and every virtual source released (after a pause menu, say).
  void ResetInputAxes();

  // The UI took this press (a click that landed on a button or panel): until the key is released
  // it feeds no named axis or button, so a click on the pause button never fires the guns.
  // GetKey and its kin still see it.
  void ClaimKey(std::string_view key);

  // The look tuning of a device (LookTuning above); scripts' virtual axes are left as they are.
  void SetLookTuning(LookDevice device, LookTuning tuning);
  LookTuning lookTuning(LookDevice device) const { return look_[static_cast<int>(device)]; }
  // `value`, a device's share of look axis `name`, as the player tuned that device.
  float Tuned(LookDevice device, std::string_view name, float value) const;

  // True when `name` is a bound axis or button, or a virtual one that has been driven.
  bool IsNameKnown(std::string_view name) const;

  // ---- recorded plays ----
  // What the frame saw, as worked out at its start.
  InputFrame Capture() const;
  // Called with every frame's input once it is worked out (a recorder). Empty: none.
  void SetRecorder(std::function<void(const InputFrame&)> recorder) { recorder_ = std::move(recorder); }
  // A replay: each frame's input comes from `next` instead of the devices and the backend (the
  // on-screen controls still react to the replayed pointers, and game code may still drive
  // virtual sources during the frame). Empty: the devices again.
  void SetPlayback(std::function<void(InputFrame&)> next) { playback_ = std::move(next); }

 private:
  using KeyState = InputEdges;
  using AxisState = InputBindingState;
  using NamedButton = InputEdges;
  struct Stage {
    int id;
    std::function<void()> fn;
  };
  static void SampleKeys(std::map<std::string, InputDevices::PendingKey, std::less<>>& pending,
                         std::map<std::string, KeyState, std::less<>>& states);
  void SampleTouches(float dt);
  void UpdateAxes(float dt);
  void UpdateButtons();
  void ReplayFrame();
  const KeyState* Key(std::string_view key) const;
  bool Known(std::string_view name, bool asButton);

  InputSettings settings_;
  InputDevices devices_;
  InputBackend* backend_ = nullptr;
  std::vector<Stage> stages_;
  int nextStageId_ = 1;

  std::map<std::string, KeyState, std::less<>> keys_;
  std::vector<AxisState> axisStates_;  // one per binding
  std::map<std::string, NamedButton, std::less<>> buttons_;
  // The named buttons' state this frame, while it is worked out: kept between frames so a frame
  // adds entries only for names it has not seen before.
  struct HeldNow {
    bool named = false;  // a binding or virtual button of this name exists this frame
    bool held = false;
  };
  std::map<std::string, HeldNow, std::less<>> heldNow_;
  std::map<std::string, InputDevices::PendingKey, std::less<>> virtualPending_;
  std::map<std::string, KeyState, std::less<>> virtualButtons_;
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::set<std::string, std::less<>> reportedUnknown_;
  std::set<std::string, std::less<>> claimed_;  // keys the UI holds until they are released
  LookTuning look_[3];                          // by LookDevice
  std::function<void(const InputFrame&)> recorder_;
  std::function<void(InputFrame&)> playback_;

  Vector2 mousePosition_, mouseDelta_, wheel_;
  std::vector<Touch> touches_;
  std::string text_;
};

}  // namespace engine
