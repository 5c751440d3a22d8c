#include "engine/input/InputRebinding.h"

#include <algorithm>

#include "engine/input/KeyNames.h"

namespace engine {
namespace {

// The slot's two key fields of a keys entry: main and alternative.
template <class Binding>
auto* Field(Binding& b, bool negative, bool alt) {
  if (negative) return alt ? &b.altNegative : &b.negative;
  return alt ? &b.altPositive : &b.positive;
}

}  // namespace

bool KeyBelongsTo(const std::string& key, BindingDevice device) {
  if (!KeyNames::IsKey(key)) return false;
  return KeyNames::IsGamepadButton(key) == (device == BindingDevice::Gamepad);
}

std::vector<BindingSlot> BindingSlots(const InputSettings& settings) {
  std::vector<BindingSlot> out;
  for (const AxisBinding& b : settings.axes) {
    if (b.type != AxisType::Keys) continue;
    const bool hasNegative = !b.negative.empty() || !b.altNegative.empty();
    BindingSlot neg{b.name, true}, pos{b.name, false};
    auto placed = [&](const BindingSlot& s) { return std::find(out.begin(), out.end(), s) != out.end(); };
    if (placed(pos)) {
      // A later entry of a known name may add the negative direction: put it before the positive.
      if (hasNegative && !placed(neg)) out.insert(std::find(out.begin(), out.end(), pos), neg);
      continue;
    }
    if (hasNegative) out.push_back(neg);
    out.push_back(pos);
  }
  return out;
}

std::string BoundKey(const InputSettings& settings, const BindingSlot& slot, BindingDevice device) {
  for (const AxisBinding& b : settings.axes) {
    if (b.type != AxisType::Keys || b.name != slot.name) continue;
    for (bool alt : {false, true})
      if (const std::string* key = Field(b, slot.negative, alt); !key->empty() && KeyBelongsTo(*key, device)) return *key;
  }
  return {};
}

std::vector<std::string> BoundKeys(const InputSettings& settings, const BindingSlot& slot, BindingDevice device) {
  std::vector<std::string> out;
  for (const AxisBinding& b : settings.axes) {
    if (b.type != AxisType::Keys || b.name != slot.name) continue;
    for (bool alt : {false, true})
      if (const std::string* key = Field(b, slot.negative, alt);
          !key->empty() && KeyBelongsTo(*key, device) && std::find(out.begin(), out.end(), *key) == out.end())
        out.push_back(*key);
  }
  return out;
}

std::vector<BindingSlot> SlotsBoundTo(const InputSettings& settings, const std::string& key) {
  std::vector<BindingSlot> out;
  if (key.empty()) return out;
  const BindingDevice device = KeyBelongsTo(key, BindingDevice::Gamepad) ? BindingDevice::Gamepad : BindingDevice::Keyboard;
  for (const BindingSlot& slot : BindingSlots(settings)) {
    const std::vector<std::string> keys = BoundKeys(settings, slot, device);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.push_back(slot);
  }
  return out;
}

void ReplaceKey(InputSettings& settings, const BindingSlot& slot, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (AxisBinding& b : settings.axes) {
    if (b.type != AxisType::Keys || b.name != slot.name) continue;
    for (bool alt : {false, true})
      if (std::string* field = Field(b, slot.negative, alt); *field == from) *field = to;
    // An alternative left alone in its direction moves up to the main place.
    for (bool negative : {false, true})
      if (std::string* main = Field(b, negative, false); main->empty()) std::swap(*main, *Field(b, negative, true));
  }
}

bool Rebind(InputSettings& settings, const BindingSlot& slot, BindingDevice device, const std::string& key) {
  if (!KeyBelongsTo(key, device)) return false;
  AxisBinding* model = nullptr;
  for (AxisBinding& b : settings.axes) {
    if (b.type != AxisType::Keys || b.name != slot.name) continue;
    if (!model) model = &b;
    for (bool alt : {false, true})
      if (std::string* field = Field(b, slot.negative, alt); !field->empty() && KeyBelongsTo(*field, device)) {
        *field = key;
        return true;
      }
  }
  // No key of that device yet: an empty field of an entry that has none of the other device's keys
  // in that direction would mix devices in one entry, so the key gets an entry of its own, shaped
  // like the input's first entry (same rise and fall, so a key axis feels the same).
  AxisBinding added;
  if (model) {
    added = *model;
    added.positive = added.negative = added.altPositive = added.altNegative = "";
  } else {
    added.name = slot.name;
  }
  *Field(added, slot.negative, false) = key;
  settings.axes.push_back(std::move(added));
  return true;
}

}  // namespace engine
