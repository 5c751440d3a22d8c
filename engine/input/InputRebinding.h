#pragma once
// Changing which key or gamepad button feeds a named input, for a controls screen. Each named
// input offers one slot per direction ("Fire1"; "Horizontal" negative and positive), and each slot
// one key per device: the keyboard and mouse, and the gamepad's buttons. Stick and mouse-movement
// entries are left as they are.
//   for (const BindingSlot& slot : BindingSlots(settings)) show(slot, BoundKey(settings, slot, BindingDevice::Gamepad));
//   Rebind(settings, slot, BindingDevice::Keyboard, "G");  settings.Save(file);
#include <string>
#include <vector>

#include "engine/input/InputSettings.h"

namespace engine {

enum class BindingDevice { Keyboard, Gamepad };

struct BindingSlot {
  std::string name;       // the named input
  bool negative = false;  // the axis's negative direction
  bool operator==(const BindingSlot&) const = default;
};

// Every named input that keys can drive, in the order the settings first name them, the negative
// direction before the positive one for axes that have one.
std::vector<BindingSlot> BindingSlots(const InputSettings& settings);
// The first key of `device` bound to the slot; empty when none.
std::string BoundKey(const InputSettings& settings, const BindingSlot& slot, BindingDevice device);
// Every key of `device` bound to the slot, in the order the settings name them (no repeats).
std::vector<std::string> BoundKeys(const InputSettings& settings, const BindingSlot& slot, BindingDevice device);
// Every slot that `key` drives, in BindingSlots order.
std::vector<BindingSlot> SlotsBoundTo(const InputSettings& settings, const std::string& key);
// Puts `to` in every place of the slot that holds `from`; an empty `to` takes `from` off the slot.
void ReplaceKey(InputSettings& settings, const BindingSlot& slot, const std::string& from, const std::string& to);
// True when `key` (KeyNames.h) belongs to `device`: gamepad buttons to the gamepad, every other
// key and mouse button to the keyboard.
bool KeyBelongsTo(const std::string& key, BindingDevice device);
// Puts `key` in the place of the slot's key of that device, or adds it when the slot had none.
// False (and nothing changes) when the key is unknown or belongs to the other device.
bool Rebind(InputSettings& settings, const BindingSlot& slot, BindingDevice device, const std::string& key);

}  // namespace engine
