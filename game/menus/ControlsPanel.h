#pragma once
// The controls screen: one row per named input and direction with its keyboard key and its gamepad
// button. Choosing a cell waits for the next key of that device (Escape gives up) and binds it;
// the bindings are used at once and saved in the player's input settings file, so they hold across
// launches. "Defaults" goes back to the bindings the game ships.
//
// Scene keys: "rowTemplate" (an inactive row with the children "Action" (text), "Keyboard" and
// "Gamepad" (buttons with a "Label" text)), "rows" (the object the rows are placed in, top down),
// "rowHeight" (canvas units, 44), "rowsPerPage" (9), "pageText", "prompt" (the waiting notice,
// inactive) and "promptText".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputRebinding.h"

namespace engine {
class Text;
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

  // ---- buttons ----
  void NextPage();
  void PreviousPage();
  void ResetToDefaults();
  // Waits for the key of `device` for row `index` of the whole list (0-based).
  void BeginCapture(int index, engine::BindingDevice device);

  // The player's words for a named input and direction, and for a key.
  static std::string ActionLabel(const engine::BindingSlot& slot);
  static std::string KeyLabel(const std::string& key);
  // What a cell shows: its key, or the stick that drives the input when no button does.
  static std::string CellLabel(const engine::InputSettings& settings, const engine::BindingSlot& slot, engine::BindingDevice device);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Rebuild();
  void EndCapture();
  void Store(engine::InputSettings settings);

  int page_ = 0;
  int capturing_ = -1;  // row waiting for its key, or -1
  int captureFrame_ = -1;  // the frame the wait began: the key that chose the cell is not the answer
  engine::BindingDevice device_ = engine::BindingDevice::Keyboard;
  std::vector<engine::Ref<engine::GameObject>> shown_;
};
