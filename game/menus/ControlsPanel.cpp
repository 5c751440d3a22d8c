/*
 * Shows the input bindings as pages of rows cloned from a template, captures a new key for a
 * chosen cell and tunes looking around on a last page. BeginCapture starts a wait that Update ends
 * with a key or Escape; a key already in use parks the change in pending_ until a conflict button
 * answers. Changed bindings go through Store, which saves them and hands them to the InputSystem,
 * and Rebuild then draws the rows anew. A row is known by its index in BindingSlots, so capture
 * and drawing depend on the same list order.
 */
#include "game/menus/ControlsPanel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "engine/math/Mathf.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UINavigation.h"

using engine::BindingDevice;
using engine::BindingSlot;

// The strings are the keys a scene fills the panel by, so renaming one cuts off the scenes that
// use it.
NAVAL_REFLECT(ControlsPanel) {
  r.Field("rowTemplate", &ControlsPanel::rowTemplate)
      .Field("rows", &ControlsPanel::rows)
      .Field("rowHeight", &ControlsPanel::rowHeight)
      .Field("rowsPerPage", &ControlsPanel::rowsPerPage)
      .Field("pageText", &ControlsPanel::pageText)
      .Field("prompt", &ControlsPanel::prompt)
      .Field("promptText", &ControlsPanel::promptText)
      .Field("conflict", &ControlsPanel::conflict)
      .Field("conflictText", &ControlsPanel::conflictText)
      .Field("lookPage", &ControlsPanel::lookPage)
      .Field("bindingsOnly", &ControlsPanel::bindingsOnly)
      .Field("mouseSensitivity", &ControlsPanel::mouseSensitivity)
      .Field("stickSensitivity", &ControlsPanel::stickSensitivity)
      .Field("touchSensitivity", &ControlsPanel::touchSensitivity)
      .Field("mouseInvert", &ControlsPanel::mouseInvert)
      .Field("stickInvert", &ControlsPanel::stickInvert)
      .Field("touchInvert", &ControlsPanel::touchInvert);
  // Scene buttons, sliders and toggles reach these methods by name. BeginCapture is not among
  // them, because Rebuild wires it to each cell in code.
  r.Method("NextPage", &ControlsPanel::NextPage)
      .Method("PreviousPage", &ControlsPanel::PreviousPage)
      .Method("ResetToDefaults", &ControlsPanel::ResetToDefaults)
      .Method("SwapConflict", &ControlsPanel::SwapConflict)
      .Method("KeepBothConflict", &ControlsPanel::KeepBothConflict)
      .Method("CancelConflict", &ControlsPanel::CancelConflict)
      .Method("SetMouseSensitivity", &ControlsPanel::SetMouseSensitivity)
      .Method("SetStickSensitivity", &ControlsPanel::SetStickSensitivity)
      .Method("SetTouchSensitivity", &ControlsPanel::SetTouchSensitivity)
      .Method("SetMouseInvert", &ControlsPanel::SetMouseInvert)
      .Method("SetStickInvert", &ControlsPanel::SetStickInvert)
      .Method("SetTouchInvert", &ControlsPanel::SetTouchInvert);
}

namespace {

// Looked up at each call instead of kept, so it follows whichever World is current.
engine::InputSystem& Input() { return engine::World::Current().GetSystem<engine::InputSystem>(); }

// Null when the row lacks that child or the child has no Text, so a template may leave parts out;
// callers check before writing.
engine::Text* TextIn(engine::GameObject* row, const char* path) {
  engine::Transform* t = row->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// The settings file's names of each look device ("look" section: "mouseSensitivity", "mouseInvert").
const char* LookKey(engine::LookDevice device) {
  // ApplySavedLook and SetLook both build their settings keys from these words. Changing one would
  // orphan the tuning players have already saved.
  switch (device) {
    case engine::LookDevice::Mouse: return "mouse";
    case engine::LookDevice::Stick: return "stick";
    default: return "touch";
  }
}
// ShowLook pairs this order by index with its lists of sliders and toggles, so all three must
// change together.
constexpr engine::LookDevice kLookDevices[] = {engine::LookDevice::Mouse, engine::LookDevice::Stick, engine::LookDevice::Touch};
constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 3;

// What a gamepad stick or trigger does for one direction of a named input, or empty when it does
// not drive that direction (a trigger only pushes one way).
std::string StickLabel(const engine::AxisBinding& b, bool negative) {
  // An inverted axis swaps the two directions: the negative side of an inverted binding is driven
  // by positive values, so it reads "right" or "up".
  const bool plus = negative == b.invert;  // the direction the axis's positive values drive
  const std::string& a = b.axis;
  const std::string side = a.find("Left") != std::string::npos ? "Left" : "Right";
  // The empty text tells CellLabel to leave the trigger out of the row for the direction it cannot
  // push.
  if (a.find("Trigger") != std::string::npos) return plus ? side + " trigger" : "";
  const bool x = !a.empty() && a.back() == 'X';
  const char* way = x ? (plus ? "right" : "left") : (plus ? "up" : "down");
  return side + " stick " + way;
}

}  // namespace

// A missing entry gives sensitivity 1 and no inversion. The stored number is clamped as well as
// the slider's, so a file edited to 0.05 still yields 0.2 and looking around cannot stall.
void ControlsPanel::ApplySavedLook() {
  engine::InputSystem& in = Input();
  for (engine::LookDevice device : kLookDevices) {
    const std::string key = LookKey(device);
    engine::LookTuning t;
    t.sensitivity = engine::Mathf::Clamp(
        static_cast<float>(engine::UserSettings::GetNumber("look", key + "Sensitivity").value_or(1.0)), kMinSensitivity,
        kMaxSensitivity);
    t.invert = engine::UserSettings::GetBool("look", key + "Invert").value_or(false);
    in.SetLookTuning(device, t);
  }
}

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
  // The first entry with the slot's name wins, and the direction picks the word: the negative side
  // of "Throttle" gives "Throttle down".
  for (const Named& n : kWords)
    if (slot.name == n.name) return slot.negative ? n.negative : n.positive;
  // A name the game learned later: its own name, with the direction.
  return slot.name + (slot.negative ? " -" : "");
}

std::string ControlsPanel::KeyLabel(const std::string& key) {
  if (key.empty()) return "-";
  // The size check leaves a bare "Gamepad" to the code below, since it has nothing after the
  // prefix to show.
  if (key.rfind("Gamepad", 0) == 0 && key.size() > 7) {
    // "GamepadRightShoulder" reads "Right shoulder", "GamepadDpadRight" "D-pad right".
    std::string name = key.substr(7), out;
    if (name.rfind("Dpad", 0) == 0) {
      out = "D-pad";
      name = name.substr(4);
    }
    for (char c : name) {
      // A capital starts a new word only once something has been written, so the first letter
      // stays as it is. With "DpadRight", out already holds "D-pad", and the R becomes " r".
      if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
        out += ' ';
        // A name of one letter keeps its capital, so a single letter after "Dpad" is not turned
        // into a small one.
        c = static_cast<char>(name.size() > 1 ? std::tolower(static_cast<unsigned char>(c)) : c);
      }
      out += c;
    }
    return out;
  }
  if (key == "Mouse0") return "Left click";
  if (key == "Mouse1") return "Right click";
  if (key == "Mouse2") return "Middle click";
  // "LeftControl" reads "Left Ctrl", "UpArrow" "Up arrow": short enough for a cell.
  static constexpr std::pair<const char*, const char*> kShort[] = {
      {"LeftControl", "Left Ctrl"}, {"RightControl", "Right Ctrl"}, {"LeftShift", "Left Shift"},
      {"RightShift", "Right Shift"}, {"LeftAlt", "Left Alt"},       {"RightAlt", "Right Alt"},
      {"UpArrow", "Up arrow"},       {"DownArrow", "Down arrow"},   {"LeftArrow", "Left arrow"},
      {"RightArrow", "Right arrow"}, {"KeypadEnter", "Keypad Enter"}};
  for (const auto& [name, words] : kShort)
    if (key == name) return words;
  return key;
}

// Joins the labels with " / ", keys first and then sticks. Several axis bindings can describe the
// same stick movement, so a label already in the list is skipped; with nothing bound the cell
// shows "-".
std::string ControlsPanel::CellLabel(const engine::InputSettings& settings, const BindingSlot& slot, BindingDevice device) {
  std::vector<std::string> parts;
  for (const std::string& key : engine::BoundKeys(settings, slot, device)) parts.push_back(KeyLabel(key));
  if (device == BindingDevice::Gamepad)
    for (const engine::AxisBinding& b : settings.axes)
      if (b.type == engine::AxisType::Gamepad && b.name == slot.name)
        if (std::string stick = StickLabel(b, slot.negative);
            !stick.empty() && std::find(parts.begin(), parts.end(), stick) == parts.end())
          parts.push_back(std::move(stick));
  if (parts.empty()) return KeyLabel({});
  std::string out = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) out += " / " + parts[i];
  return out;
}

// Opens on the first page with no question left over from the last showing. The state is reset
// before Rebuild, which reads page_ and capturing_.
void ControlsPanel::OnEnable() {
  page_ = 0;
  capturing_ = -1;
  pending_.reset();
  Show(conflict, false);
  Rebuild();
}

// Closing the panel in the middle of a wait must end it here, or menu navigation would stay
// suspended after the panel is gone.
void ControlsPanel::OnDisable() {
  EndCapture();
  EndConflict();
}

int ControlsPanel::BindingPages() const {
  const int perPage = std::max(1, rowsPerPage);
  const int slots = static_cast<int>(engine::BindingSlots(Input().settings()).size());
  // Rounds up: 20 slots at 9 per page give (20 + 8) / 9 = 3 pages. An empty list still counts as
  // one page, so the look page never becomes page 0.
  return std::max(1, (slots + perPage - 1) / perPage);
}

// Run after any change to the page, the bindings or the wait, since the rows are not updated in
// place. It also picks between the binding rows and the look page.
void ControlsPanel::Rebuild() {
  for (const auto& row : shown_)
    if (engine::GameObject* go = row.get()) engine::Destroy(go);
  shown_.clear();
  engine::GameObject* templ = rowTemplate.get();
  engine::GameObject* holder = rows.get();
  if (!templ || !holder) return;
  const engine::InputSettings& settings = Input().settings();
  const std::vector<BindingSlot> slots = engine::BindingSlots(settings);
  const int perPage = std::max(1, rowsPerPage);
  // The look page comes after the bindings' pages.
  const int bindingPages = BindingPages();
  const int pages = bindingPages + (lookPage ? 1 : 0);
  // NextPage counts up without a limit and relies on this clamp; the page count can also shrink
  // when the bindings change.
  page_ = std::clamp(page_, 0, pages - 1);
  if (engine::Text* t = pageText.get()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages);
  const bool look = page_ >= bindingPages;
  holder->SetActive(!look);
  for (const auto& go : bindingsOnly) Show(go, !look);
  Show(lookPage, look);
  if (look) {
    ShowLook();
    return;
  }
  // i counts through the whole list, not the page, because BeginCapture and Update use it as the
  // slot's index. With 9 per page, the second page runs from 9 to 17 at most.
  for (int i = page_ * perPage; i < std::min(static_cast<int>(slots.size()), (page_ + 1) * perPage); ++i) {
    engine::GameObject* row = engine::Instantiate(templ, holder->transform());
    row->name = "Row" + std::to_string(i);
    // Only the place within the page sets the height: row 11 on the second page is third from the
    // top, at -88 with a row height of 44.
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {rect->anchoredPosition.x, -rowHeight * static_cast<float>(i - page_ * perPage)};
    if (engine::Text* t = TextIn(row, "Action")) t->text = ActionLabel(slots[static_cast<size_t>(i)]);
    for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
      const char* cell = device == BindingDevice::Keyboard ? "Keyboard" : "Gamepad";
      engine::Transform* t = row->transform()->Find(cell);
      if (!t) continue;
      // Both row and device must match, so only the chosen cell of the pair shows the dots.
      const bool waiting = capturing_ == i && device_ == device;
      if (engine::Text* label = TextIn(t->gameObject(), "Label"))
        label->text = waiting ? "..." : CellLabel(settings, slots[static_cast<size_t>(i)], device);
      if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
        // Drops whatever calls came along from the template, leaving the capture as the click's
        // only effect. The row index and device are captured by value because the loop variables
        // are gone by the time of a click.
        button->onClick.calls.clear();
        button->onClick.AddListener([this, i, device] { BeginCapture(i, device); }, this);
      }
    }
    // The template is inactive, so its copy has to be switched on once it is filled.
    row->SetActive(true);
    shown_.push_back(row);
  }
}

void ControlsPanel::NextPage() {
  ++page_;
  Rebuild();
}

void ControlsPanel::ShowLook() {
  engine::InputSystem& in = Input();
  const engine::Ref<engine::Slider>* sliders[] = {&mouseSensitivity, &stickSensitivity, &touchSensitivity};
  const engine::Ref<engine::Toggle>* toggles[] = {&mouseInvert, &stickInvert, &touchInvert};
  for (int i = 0; i < 3; ++i) {
    const engine::LookTuning t = in.lookTuning(kLookDevices[i]);
    // Set without notifying, so that merely showing the page does not run the setters and write
    // the settings file.
    if (engine::Slider* s = sliders[i]->get()) s->SetValueWithoutNotify(t.sensitivity);
    if (engine::Toggle* g = toggles[i]->get()) g->SetIsOnWithoutNotify(t.invert);
  }
}

// A null pointer means "leave this part alone": the tuning starts from the one in use, so moving a
// sensitivity slider keeps the inversion. The clamped value is what gets saved, so a slider at 5
// stores 3.
void ControlsPanel::SetLook(engine::LookDevice device, const float* sensitivity, const bool* invert) {
  engine::InputSystem& in = Input();
  engine::LookTuning t = in.lookTuning(device);
  const std::string key = LookKey(device);
  if (sensitivity) {
    t.sensitivity = engine::Mathf::Clamp(*sensitivity, kMinSensitivity, kMaxSensitivity);
    engine::UserSettings::SetNumber("look", key + "Sensitivity", t.sensitivity);
  }
  if (invert) {
    t.invert = *invert;
    engine::UserSettings::SetBool("look", key + "Invert", t.invert);
  }
  in.SetLookTuning(device, t);
}

void ControlsPanel::SetMouseSensitivity(float v) { SetLook(engine::LookDevice::Mouse, &v, nullptr); }
void ControlsPanel::SetStickSensitivity(float v) { SetLook(engine::LookDevice::Stick, &v, nullptr); }
void ControlsPanel::SetTouchSensitivity(float v) { SetLook(engine::LookDevice::Touch, &v, nullptr); }
void ControlsPanel::SetMouseInvert(bool on) { SetLook(engine::LookDevice::Mouse, nullptr, &on); }
void ControlsPanel::SetStickInvert(bool on) { SetLook(engine::LookDevice::Stick, nullptr, &on); }
void ControlsPanel::SetTouchInvert(bool on) { SetLook(engine::LookDevice::Touch, nullptr, &on); }

void ControlsPanel::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  Rebuild();
}

// Rebuild comes last, so that the chosen cell shows the dots. The suspension set here lasts until
// EndCapture, so every way out of the wait has to go through it.
void ControlsPanel::BeginCapture(int index, BindingDevice device) {
  capturing_ = index;
  device_ = device;
  captureFrame_ = engine::Time::frameCount();
  engine::World::Current().GetSystem<engine::UINavigation>().suspended = true;
  if (engine::GameObject* p = prompt.get()) p->SetActive(true);
  if (engine::Text* t = promptText.get())
    t->text = device == BindingDevice::Keyboard ? "Press a key or mouse button (Escape: keep the old one)"
                                                : "Press a gamepad button (Escape: keep the old one)";
  Rebuild();
}

// Harmless when no wait is running, which OnDisable and ResetToDefaults rely on. It does not
// redraw, so a caller that stays on screen must run Rebuild to clear the dots.
void ControlsPanel::EndCapture() {
  capturing_ = -1;
  if (auto* nav = engine::World::Current().FindSystem<engine::UINavigation>()) nav->suspended = false;
  if (engine::GameObject* p = prompt.get()) p->SetActive(false);
}

void ControlsPanel::Update() {
  if (capturing_ < 0 || engine::Time::frameCount() == captureFrame_) return;
  engine::InputSystem& in = Input();
  // Tested before the key list, so Escape gives up for either device and can never be bound here.
  if (in.GetKeyDown("Escape")) {
    EndCapture();
    Rebuild();
    return;
  }
  for (std::string_view name : engine::KeyNames::All()) {
    const std::string key(name);
    // Keys of the other device are passed over and the wait goes on. If several fitting keys go
    // down in one frame, the first in KeyNames order is taken.
    if (!in.GetKeyDown(key) || !engine::KeyBelongsTo(key, device_)) continue;
    // A copy, because Rebind edits it in place; the settings in use stay as they are until Store
    // hands over the result.
    engine::InputSettings settings = in.settings();
    const std::vector<BindingSlot> slots = engine::BindingSlots(settings);
    // The list is built anew and may be shorter than when the cell was chosen; the wait is then
    // dropped instead of reading past its end.
    if (capturing_ >= static_cast<int>(slots.size())) {
      EndCapture();
      Rebuild();
      return;
    }
    // Taken before EndCapture, which sets capturing_ back to -1.
    const BindingSlot slot = slots[static_cast<size_t>(capturing_)];
    EndCapture();
    // A key that drives another input already: the player decides.
    for (const BindingSlot& other : engine::SlotsBoundTo(settings, key))
      if (!(other == slot)) {
        AskAboutConflict(slot, key, other);
        Rebuild();
        return;
      }
    if (engine::Rebind(settings, slot, device_, key)) Store(std::move(settings));
    Rebuild();
    return;
  }
}

// Changes no binding; it only records the choice and words the question. It relies on device_
// still holding the captured device, which EndCapture leaves untouched.
void ControlsPanel::AskAboutConflict(const BindingSlot& slot, const std::string& key, const BindingSlot& other) {
  pending_ = Conflict{slot, other, device_, key};
  const std::string old = engine::BoundKey(Input().settings(), slot, device_);
  if (engine::Text* t = conflictText.get())
    t->text = KeyLabel(key) + " already does " + ActionLabel(other) + ".\nSwap: " + ActionLabel(slot) + " takes " +
              KeyLabel(key) + ", " + ActionLabel(other) + " takes " + (old.empty() ? "no key" : KeyLabel(old)) +
              ".\nKeep both: " + KeyLabel(key) + " does both.";
  Show(conflict, true);
}

void ControlsPanel::EndConflict() {
  pending_.reset();
  Show(conflict, false);
}

void ControlsPanel::SwapConflict() {
  if (!pending_) return;
  // Copied first, because EndConflict empties pending_.
  const Conflict c = *pending_;
  EndConflict();
  engine::InputSettings settings = Input().settings();
  // The old key has to be read before Rebind replaces it. If Fire has J and Crouch has K, choosing
  // K for Fire ends with K on Fire and J on Crouch.
  const std::string old = engine::BoundKey(settings, c.slot, c.device);
  if (!engine::Rebind(settings, c.slot, c.device, c.key)) return;
  engine::ReplaceKey(settings, c.other, c.key, old);
  Store(std::move(settings));
  Rebuild();
}

// Rebinds only the chosen slot and leaves the other one's key in place, so both answer to it.
void ControlsPanel::KeepBothConflict() {
  if (!pending_) return;
  const Conflict c = *pending_;
  EndConflict();
  engine::InputSettings settings = Input().settings();
  if (engine::Rebind(settings, c.slot, c.device, c.key)) Store(std::move(settings));
  Rebuild();
}

// Nothing was changed when the question was asked, so forgetting the pending choice is enough to
// keep the old key.
void ControlsPanel::CancelConflict() {
  EndConflict();
  Rebuild();
}

// Saves before the settings are moved away. With no file path the bindings still take effect, but
// are not written.
void ControlsPanel::Store(engine::InputSettings settings) {
  const std::filesystem::path file = engine::UserSettings::InputBindingsFile();
  if (!file.empty()) settings.Save(file);
  Input().SetSettings(std::move(settings));
}

// Any wait or open question is dropped first, since it refers to the bindings about to be
// replaced.
void ControlsPanel::ResetToDefaults() {
  EndCapture();
  EndConflict();
  // The player's file goes, so the shipped bindings (and any later changes to them) apply again.
  const std::filesystem::path file = engine::UserSettings::InputBindingsFile();
  std::error_code ec;
  // The error code form does not throw on a failed removal. The file must go before LoadForPlayer
  // runs, or the player's bindings could be read back in.
  if (!file.empty()) std::filesystem::remove(file, ec);
  Input().SetSettings(engine::InputSettings::LoadForPlayer());
  Rebuild();
}
