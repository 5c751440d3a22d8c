#pragma once
// The controls screen: one row per named input and direction with every key, mouse button, gamepad
// button, stick and trigger that drives it. Choosing a cell waits for the next key of that device
// (Escape gives up) and binds it; a key that already drives another input asks first: swap the two
// (the other input takes this one's old key), keep the key on both, or keep the old one. The
// bindings are used at once and saved in the player's input settings file, so they hold across
// launches. "Defaults" goes back to the bindings the game ships. The last page tunes looking
// around for the mouse, the sticks and touch: sensitivity and up/down inverted, kept in the
// settings file ("look" section).
//
// Scene keys: "rowTemplate" (an inactive row with the children "Action" (text), "Keyboard" and
// "Gamepad" (buttons with a "Label" text)), "rows" (the object the rows are placed in, top down),
// "rowHeight" (canvas units, 44), "rowsPerPage" (9), "pageText", "prompt" (the waiting notice,
// inactive) and "promptText", "conflict" (the question on a key in use, inactive) and
// "conflictText", "lookPage" (the look tuning, shown on the last page), "bindingsOnly" (objects
// shown on the bindings' pages only: the columns' headings, the help line), "mouseSensitivity",
// "stickSensitivity", "touchSensitivity" (sliders), "mouseInvert", "stickInvert", "touchInvert"
// (toggles).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputRebinding.h"
#include "engine/input/InputSystem.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}

class ControlsPanel : public engine::Behaviour {
  NAVAL_COMPONENT(ControlsPanel, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<engine::GameObject> rows;
  float rowHeight = 44;
  int rowsPerPage = 9;
  engine::Ref<engine::Text> pageText;
  engine::Ref<engine::GameObject> prompt;
  engine::Ref<engine::Text> promptText;
  engine::Ref<engine::GameObject> conflict;
  engine::Ref<engine::Text> conflictText;
  engine::Ref<engine::GameObject> lookPage;
  std::vector<engine::Ref<engine::GameObject>> bindingsOnly;  // the columns' headings and help
  engine::Ref<engine::Slider> mouseSensitivity, stickSensitivity, touchSensitivity;
  engine::Ref<engine::Toggle> mouseInvert, stickInvert, touchInvert;

  // ---- buttons ----
  void NextPage();
  void PreviousPage();
  void ResetToDefaults();
  // The answers to a key that drives another input already.
  void SwapConflict();
  void KeepBothConflict();
  void CancelConflict();
  // The look page's controls.
  void SetMouseSensitivity(float value);
  void SetStickSensitivity(float value);
  void SetTouchSensitivity(float value);
  void SetMouseInvert(bool on);
  void SetStickInvert(bool on);
  void SetTouchInvert(bool on);

  // The stored look tuning into the current World's input (at start-up).
  static void ApplySavedLook();
  // Waits for the key of `device` for row `index` of the whole list (0-based).
  void BeginCapture(int index, engine::BindingDevice device);

  // The player's words for a named input and direction, and for a key.
  static std::string ActionLabel(const engine::BindingSlot& slot);
  static std::string KeyLabel(const std::string& key);
  // What a cell shows: every key of that device, and on the gamepad the stick or trigger too.
  static std::string CellLabel(const engine::InputSettings& settings, const engine::BindingSlot& slot, engine::BindingDevice device);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Rebuild();
  void EndCapture();
  void Store(engine::InputSettings settings);
  void AskAboutConflict(const engine::BindingSlot& slot, const std::string& key, const engine::BindingSlot& other);
  void EndConflict();
  void SetLook(engine::LookDevice device, const float* sensitivity, const bool* invert);
  void ShowLook();
  int BindingPages() const;

  int page_ = 0;
  int capturing_ = -1;  // row waiting for its key, or -1
  int captureFrame_ = -1;  // the frame the wait began: the key that chose the cell is not the answer
  engine::BindingDevice device_ = engine::BindingDevice::Keyboard;
  std::vector<engine::Ref<engine::GameObject>> shown_;
  // The key waiting for the player's answer, the slot it was chosen for and the one it drives.
  struct Conflict {
    engine::BindingSlot slot, other;
    engine::BindingDevice device = engine::BindingDevice::Keyboard;
    std::string key;
  };
  std::optional<Conflict> pending_;
};
