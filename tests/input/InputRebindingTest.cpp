// Rebinding named inputs per device: slots in the settings' order, a key replaced in place or
// added in an entry of its own, keys of the other device refused; and the saved form read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputRebinding.h"
#include "engine/input/InputSettings.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The first four places are fixed, with the negative side of an axis just before its positive
// side. The counts further down look over the whole list, so they hold wherever those names stand.
TEST(InputRebinding, SlotsFollowTheSettingsWithTheNegativeDirectionFirst) {
  const std::vector<BindingSlot> slots = BindingSlots(InputSettings::Defaults());
  // An ASSERT, because the four indexed reads below would run past the end of a shorter list.
  ASSERT_GE(slots.size(), 4u);
  EXPECT_EQ(slots[0], (BindingSlot{"Horizontal", true}));
  EXPECT_EQ(slots[1], (BindingSlot{"Horizontal", false}));
  EXPECT_EQ(slots[2], (BindingSlot{"Vertical", true}));
  EXPECT_EQ(slots[3], (BindingSlot{"Vertical", false}));
  EXPECT_EQ(std::count(slots.begin(), slots.end(), BindingSlot{"Fire1", false}), 1) << "one slot however many entries";
  EXPECT_EQ(std::count(slots.begin(), slots.end(), BindingSlot{"Mouse X", false}), 0) << "movement is not a key";
}

TEST(InputRebinding, KeysAreReplacedPerDevice) {
  struct Case {
    BindingSlot slot;
    BindingDevice device;
    const char* key;
    bool accepted;
    const char* keyboardAfter;
    const char* gamepadAfter;
  } cases[] = {
      {{"Fire1", false}, BindingDevice::Keyboard, "G", true, "G", "GamepadA"},
      {{"Fire1", false}, BindingDevice::Gamepad, "GamepadX", true, "LeftControl", "GamepadX"},
      {{"Fire1", false}, BindingDevice::Gamepad, "G", false, "LeftControl", "GamepadA"},
      {{"Fire1", false}, BindingDevice::Keyboard, "GamepadY", false, "LeftControl", "GamepadA"},
      {{"Fire1", false}, BindingDevice::Keyboard, "NoSuchKey", false, "LeftControl", "GamepadA"},
      // No gamepad button steers yet: the d-pad gets an entry of its own.
      {{"Horizontal", true}, BindingDevice::Gamepad, "GamepadDpadLeft", true, "LeftArrow", "GamepadDpadLeft"},
      {{"Horizontal", true}, BindingDevice::Keyboard, "J", true, "J", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot.name + (c.slot.negative ? "-" : "+") + " <- " + c.key);
    // A fresh set of defaults for each case, so a key bound by one row can't change what the next
    // row expects.
    InputSettings s = InputSettings::Defaults();
    EXPECT_EQ(Rebind(s, c.slot, c.device, c.key), c.accepted);
    // Both devices are read back after a refusal too: "G" offered to the gamepad returns false and
    // must leave LeftControl and GamepadA as they were. A slot without a key on the device reads
    // as an empty string, as the "J" row expects for the gamepad.
    EXPECT_EQ(BoundKey(s, c.slot, BindingDevice::Keyboard), c.keyboardAfter);
    EXPECT_EQ(BoundKey(s, c.slot, BindingDevice::Gamepad), c.gamepadAfter);
  }
}

TEST(InputRebinding, AnAddedEntryKeepsTheFeelOfTheAxis) {
  InputSettings s = InputSettings::Defaults();
  ASSERT_TRUE(Rebind(s, {"Horizontal", false}, BindingDevice::Gamepad, "GamepadDpadRight"));
  // The default Horizontal has no gamepad button to replace, so the rebind appends an entry and
  // back() is the new one. The reference points into the vector, so nothing may add axes while it
  // is in use.
  const AxisBinding& added = s.axes.back();
  EXPECT_EQ(added.name, "Horizontal");
  EXPECT_EQ(added.positive, "GamepadDpadRight");
  EXPECT_TRUE(added.snap) << "as the keyboard's steering";
  EXPECT_TRUE(added.negative.empty());
}

TEST(InputRebinding, SavedSettingsReadBackTheSame) {
  test_support::TempDir dir;
  InputSettings s = InputSettings::Defaults();
  ASSERT_TRUE(Rebind(s, {"Jump", false}, BindingDevice::Keyboard, "K"));
  // The test itself makes no "config" folder; it hands Save the nested path and requires it to
  // succeed.
  const std::filesystem::path file = dir.Path() / "config" / "input.json";
  ASSERT_TRUE(s.Save(file));
  const InputSettings back = InputSettings::Load(file);
  // The loop indexes both lists with one counter, so unequal sizes must stop the test here.
  ASSERT_EQ(back.axes.size(), s.axes.size());
  for (size_t i = 0; i < s.axes.size(); ++i) {
    const AxisBinding &a = s.axes[i], &b = back.axes[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.positive + a.negative + a.altPositive + a.altNegative, b.positive + b.negative + b.altPositive + b.altNegative);
    // These are exact comparisons without a tolerance, so the saved text has to carry enough
    // digits to give the same numbers back.
    EXPECT_EQ(a.gravity, b.gravity);
    EXPECT_EQ(a.sensitivity, b.sensitivity);
    EXPECT_EQ(a.dead, b.dead);
    EXPECT_EQ(a.snap, b.snap);
    EXPECT_EQ(a.axis, b.axis);
  }
  // The loop compares the two settings with each other; this checks that the rebound key itself
  // came through the file.
  EXPECT_EQ(BoundKey(back, {"Jump", false}, BindingDevice::Keyboard), "K");
}

}  // namespace
