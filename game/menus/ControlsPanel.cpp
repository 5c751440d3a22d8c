/*
 * Lists the input bindings page by page and lets the player rebind them. Rebuild is the single
 * drawing step: it discards the shown rows and clones the template again from the current
 * settings, so code that changes the page, the capture state or the bindings calls it afterwards.
 * A click on a cell starts a capture, Update waits for a matching key, and Store saves and applies
 * the result. While a capture runs, UI navigation is suspended, and EndCapture must run to release
 * it.
 */
#include "game/menus/ControlsPanel.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINavigation.h"

using engine::BindingDevice;
using engine::BindingSlot;

NAVAL_REFLECT(ControlsPanel) {
  r.Field("rowTemplate", &ControlsPanel::rowTemplate)
      .Field("rows", &ControlsPanel::rows)
      .Field("rowHeight", &ControlsPanel::rowHeight)
      .Field("rowsPerPage", &ControlsPanel::rowsPerPage)
      .Field("pageText", &ControlsPanel::pageText)
      .Field("prompt", &ControlsPanel::prompt)
      .Field("promptText", &ControlsPanel::promptText);
  r.Method("NextPage", &ControlsPanel::NextPage)
      .Method("PreviousPage", &ControlsPanel::PreviousPage)
      .Method("ResetToDefaults", &ControlsPanel::ResetToDefaults);
}

namespace {

engine::InputSystem& Input() { return engine::World::Current().GetSystem<engine::InputSystem>(); }

engine::Text* TextIn(engine::GameObject* row, const char* path) {
  engine::Transform* t = row->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::string ControlsPanel::ActionLabel(const BindingSlot& slot) {
  struct Named {
    const char* name;
    const char* negative;
    const char* positive;
  };
  static constexpr Named kWords[] = {
      {"Horizontal", "Steer / walk left", "Steer / walk right"},
      {"Vertical", "Astern / dive / walk back", "Ahead / surface / walk on"},
      {"Fire1", "", "Fire"},
      {"Fire2", "", "Aim"},
      {"Fire3", "", "Run"},
      {"Throttle", "Throttle down", "Throttle up"},
      {"Jump", "", "Crouch"},
      {"Shoot", "", "Shoot"},
      {"Transform", "", "Transform"},
      {"SwitchWeapon", "", "Other gun"},
      {"Submit", "", "Confirm"},
      {"Cancel", "", "Back"},
  };
  // An entry's negative word is used for the slot's negative direction; a name missing from the
  // table falls through to the line below.
  for (const Named& n : kWords)
    if (slot.name == n.name) return slot.negative ? n.negative : n.positive;
  // A name the game learned later: its own name, with the direction.
  return slot.name + (slot.negative ? " -" : "");
}

std::string ControlsPanel::KeyLabel(const std::string& key) {
  if (key.empty()) return "-";
  // Drops the seven-letter prefix, so "GamepadDpadUp" reads "DpadUp"; the bare word "Gamepad" is
  // left whole rather than shown as nothing.
  if (key.rfind("Gamepad", 0) == 0 && key.size() > 7) return key.substr(7);
  if (key == "Mouse0") return "Left click";
  if (key == "Mouse1") return "Right click";
  if (key == "Mouse2") return "Middle click";
  return key;
}

std::string ControlsPanel::CellLabel(const engine::InputSettings& settings, const BindingSlot& slot, BindingDevice device) {
  const std::string key = engine::BoundKey(settings, slot, device);
  if (!key.empty() || device != BindingDevice::Gamepad) return KeyLabel(key);
  // No button, but a stick drives it.
  for (const engine::AxisBinding& b : settings.axes)
    if (b.type == engine::AxisType::Gamepad && b.name == slot.name)
      return b.axis.find("Right") != std::string::npos ? "Right stick" : "Left stick";
  return KeyLabel(key);
}

void ControlsPanel::OnEnable() {
  page_ = 0;
  capturing_ = -1;
  Rebuild();
}

// Hiding the panel in the middle of a capture must not leave navigation suspended for the rest of
// the UI.
void ControlsPanel::OnDisable() { EndCapture(); }

void ControlsPanel::Rebuild() {
  for (const auto& row : shown_)
    if (engine::GameObject* go = row.get()) engine::Destroy(go);
  shown_.clear();
  engine::GameObject* templ = rowTemplate.get();
  engine::GameObject* holder = rows.get();
  if (!templ || !holder) return;
  const engine::InputSettings& settings = Input().settings();
  const std::vector<BindingSlot> slots = engine::BindingSlots(settings);
  // A rowsPerPage of zero or less counts as one, which also keeps the division below valid.
  const int perPage = std::max(1, rowsPerPage);
  // Rounds up, so 25 slots at 10 per page make (25 + 9) / 10 = 3 pages; with no slots there is
  // still one page.
  const int pages = std::max(1, (static_cast<int>(slots.size()) + perPage - 1) / perPage);
  // NextPage increments without a limit and relies on this clamp, which also covers a list that
  // has become shorter.
  page_ = std::clamp(page_, 0, pages - 1);
  if (engine::Text* t = pageText.get()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages);
  // The index runs over the full slot list, not the page, because BeginCapture and Update use it
  // to find the slot again.
  for (int i = page_ * perPage; i < std::min(static_cast<int>(slots.size()), (page_ + 1) * perPage); ++i) {
    engine::GameObject* row = engine::Instantiate(templ, holder->transform());
    row->name = "Row" + std::to_string(i);
    // Only the offset within the page counts, and y points up: with 10 rows per page, slot 12 on
    // the second page sits at -2 * rowHeight.
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {rect->anchoredPosition.x, -rowHeight * static_cast<float>(i - page_ * perPage)};
    if (engine::Text* t = TextIn(row, "Action")) t->text = ActionLabel(slots[static_cast<size_t>(i)]);
    for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
      const char* cell = device == BindingDevice::Keyboard ? "Keyboard" : "Gamepad";
      engine::Transform* t = row->transform()->Find(cell);
      if (!t) continue;
      const bool waiting = capturing_ == i && device_ == device;
      if (engine::Text* label = TextIn(t->gameObject(), "Label"))
        label->text = waiting ? "..." : CellLabel(settings, slots[static_cast<size_t>(i)], device);
      if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
        // Clears the calls already on the cloned button, so a click does nothing but start the
        // capture for this cell.
        button->onClick.calls.clear();
        button->onClick.AddListener([this, i, device] { BeginCapture(i, device); }, this);
      }
    }
    // Activated last, so a clone of an inactive template appears only once it is filled in.
    row->SetActive(true);
    shown_.push_back(row);
  }
}

void ControlsPanel::NextPage() {
  ++page_;
  Rebuild();
}

void ControlsPanel::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  Rebuild();
}

void ControlsPanel::BeginCapture(int index, BindingDevice device) {
  capturing_ = index;
  device_ = device;
  // Remembered so that Update skips this frame; otherwise the click or key that pressed the cell
  // would still read as down and be bound at once.
  captureFrame_ = engine::Time::frameCount();
  // Keeps Return, the arrows and the other navigation keys from working the panel while they may
  // be the key being chosen.
  engine::World::Current().GetSystem<engine::UINavigation>().suspended = true;
  if (engine::GameObject* p = prompt.get()) p->SetActive(true);
  if (engine::Text* t = promptText.get())
    t->text = device == BindingDevice::Keyboard ? "Press a key or mouse button (Escape: keep the old one)"
                                                : "Press a gamepad button (Escape: keep the old one)";
  Rebuild();
}

void ControlsPanel::EndCapture() {
  capturing_ = -1;
  if (auto* nav = engine::World::Current().FindSystem<engine::UINavigation>()) nav->suspended = false;
  if (engine::GameObject* p = prompt.get()) p->SetActive(false);
}

void ControlsPanel::Update() {
  if (capturing_ < 0 || engine::Time::frameCount() == captureFrame_) return;
  engine::InputSystem& in = Input();
  // Tested before the key scan, so Escape cancels and cannot itself be bound here.
  if (in.GetKeyDown("Escape")) {
    EndCapture();
    Rebuild();
    return;
  }
  for (std::string_view name : engine::KeyNames::All()) {
    const std::string key(name);
    // A key of the other device is passed over and the capture goes on waiting; if several
    // matching keys go down in one frame, the first in KeyNames order wins.
    if (!in.GetKeyDown(key) || !engine::KeyBelongsTo(key, device_)) continue;
    // Rebind works on a copy, so the live settings stay as they were when it returns false. The
    // capture ends either way.
    engine::InputSettings settings = in.settings();
    const std::vector<BindingSlot> slots = engine::BindingSlots(settings);
    if (capturing_ < static_cast<int>(slots.size()) && engine::Rebind(settings, slots[static_cast<size_t>(capturing_)], device_, key))
      Store(std::move(settings));
    EndCapture();
    Rebuild();
    return;
  }
}

void ControlsPanel::Store(engine::InputSettings settings) {
  const std::filesystem::path file = engine::UserSettings::InputBindingsFile();
  // Saved before the move below hands the settings over. With no file path the new bindings still
  // apply but are not written.
  if (!file.empty()) settings.Save(file);
  Input().SetSettings(std::move(settings));
}

void ControlsPanel::ResetToDefaults() {
  // Ends a pending capture first, since its slot index refers to the bindings about to be
  // replaced.
  EndCapture();
  // The player's file goes, so the shipped bindings (and any later changes to them) apply again.
  const std::filesystem::path file = engine::UserSettings::InputBindingsFile();
  // With an error_code, remove reports a failure without throwing, so the reload and rebuild below
  // still run.
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
  Input().SetSettings(engine::InputSettings::LoadForPlayer());
  Rebuild();
}
