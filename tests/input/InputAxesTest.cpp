// Named axes: key axes ease in and out (and keep doing so while the game is frozen), the mouse and
// sticks read as they are, virtual sources (on-screen stick) combine with the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// One step of a case: act runs before the frame, and both values are read after it. The raw value
// shows the input itself, and axis shows it after easing.
struct AxisFrame {
  std::function<void(ScriptedInput&)> act;
  float axis, raw;  // expected after the frame
};

struct AxisCase {
  const char* name;
  std::string axisName;
  float timeScale;
  std::vector<AxisFrame> frames;
};

// The lambda keeps the pointer and not a copy of the text, so the key must outlive the case; the
// string literals used here do.
auto Hold(const char* key) {
  return [key](ScriptedInput& in) { in.PressKey(key); };
}
auto Let(const char* key) {
  return [key](ScriptedInput& in) { in.ReleaseKey(key); };
}
void Idle(ScriptedInput&) {}

}  // namespace

// Easing moves 3 x 0.1 = 0.3 a frame and stops at the ends: 0.9 goes to 1, not 1.2, and 0.1 goes
// to 0, not -0.2. MoveMouse takes a position, so going from 40 to 30 is a movement of -10 pixels
// and reads -1. The stick is rescaled beyond its dead zone so that it starts from 0 at the edge:
// 0.595 reads 0.5, which fits (0.595 - 0.19) / (1 - 0.19).
TEST(InputAxes, TableOfAxisValuesFrameByFrame) {
  // Frames of 0.1 s; the default key axes rise at 3 per second and fall at 3 per second.
  const std::vector<AxisCase> cases = {
      {"key axis eases in, raw is at once; eases out on release",
       "Horizontal",
       1,
       {{Hold("D"), 0.3f, 1}, {Idle, 0.6f, 1}, {Idle, 0.9f, 1}, {Idle, 1, 1}, {Let("D"), 0.7f, 0}, {Idle, 0.4f, 0},
        {Idle, 0.1f, 0}, {Idle, 0, 0}}},
      {"frozen game (time scale 0): key axes still move on real time",
       "Vertical",
       0,
       {{Hold("W"), 0.3f, 1}, {Idle, 0.6f, 1}}},
      {"snap: pressing the opposite key starts from 0",
       "Horizontal",
       1,
       {{Hold("RightArrow"), 0.3f, 1},
        {Idle, 0.6f, 1},
        {[](ScriptedInput& in) {
           // Easing on from 0.6 would give 0.3 here. The snap drops the old value to 0 first, so
           // the same frame already reads -0.3.
           in.ReleaseKey("RightArrow");
           in.PressKey("LeftArrow");
         },
         -0.3f, -1}}},
      {"both directions held cancel out",
       "Vertical",
       1,
       {{[](ScriptedInput& in) {
           // The two keys add up to 0 before easing, so the axis does not creep toward either
           // side.
           in.PressKey("W");
           in.PressKey("S");
         },
         0, 0}}},
      {"mouse movement is this frame's pixels x 0.1, then 0",
       "Mouse X",
       1,
       {{[](ScriptedInput& in) { in.MoveMouse({40, 0}); }, 4, 4}, {Idle, 0, 0},
        {[](ScriptedInput& in) { in.MoveMouse({30, 0}); }, -1, -1}}},
      {"stick inside the dead zone reads 0, beyond it is rescaled",
       "Horizontal",
       1,
       {{[](ScriptedInput& in) { in.GamepadAxis("GamepadLeftX", 0.1f); }, 0, 0},
        {[](ScriptedInput& in) { in.GamepadAxis("GamepadLeftX", 0.595f); }, 0.5f, 0.5f},
        {[](ScriptedInput& in) { in.GamepadAxis("GamepadLeftX", -1); }, -1, -1}}},
      {"an on-screen stick and the keys: the larger magnitude wins",
       "Horizontal",
       1,
       {{[](ScriptedInput& in) { in.SetAxis("Horizontal", -0.5f); }, -0.5f, -0.5f},
        {Hold("D"), -0.5f, 1},
        {Idle, 0.6f, 1},
        {[](ScriptedInput& in) {
           // Before this, -0.5 beat the key's eased 0.3 and then lost to 0.6, while the raw key
           // value of 1 won from its first frame. With both sources gone, the key's part falls
           // from 0.6 to 0.3 and raw is 0 at once.
           in.ReleaseKey("D");
           in.ClearAxis("Horizontal");
         },
         0.3f, 0}}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no held key or half-eased axis carries over from the one
    // before.
    World world;
    ScriptedInput in;
    // Set in each case, after its world is made, so the case with scale 0 does not freeze those
    // that follow.
    Time::SetTimeScale(c.timeScale);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      c.frames[i].act(in);
      world.Step(0.1f);
      // The tolerance absorbs the rounding of repeated steps of 0.3.
      EXPECT_NEAR(Input::GetAxis(c.axisName), c.frames[i].axis, 1e-4f);
      EXPECT_NEAR(Input::GetAxisRaw(c.axisName), c.frames[i].raw, 1e-4f);
    }
  }
}

// Unknown names must read as 0 or false and not stop the game. A name read every frame must not
// flood the log either: Hyperdrive is read twice but reported once, so the three names make three
// error lines.
TEST(InputAxes, UnknownNamesReadAsNothingWithOneErrorLineEach) {
  World world;
  LogCapture cap;
  // Quiet mode does not keep lines from the capture, which is why they can still be counted after
  // it is switched off again.
  Log::SetQuiet(true);
  EXPECT_EQ(Input::GetAxis("Hyperdrive"), 0);
  EXPECT_EQ(Input::GetAxis("Hyperdrive"), 0);
  EXPECT_FALSE(Input::GetButtonDown("Fire9"));
  EXPECT_FALSE(Input::GetKey("Esc"));
  Log::SetQuiet(false);
  EXPECT_EQ(cap.Count("Input: axis \"Hyperdrive\" is not set up"), 1);
  EXPECT_TRUE(cap.Has("Input: button \"Fire9\" is not set up"));
  EXPECT_TRUE(cap.Has("Input: unknown key name \"Esc\""));
  EXPECT_EQ(cap.ErrorCount(), 3);
  // A name an on-screen control drives is known from then on.
  ScriptedInput in;
  // The value can be read without stepping a frame, and 0.25 is exact in binary, so plain equality
  // holds.
  in.SetAxis("Hyperdrive", 0.25f);
  EXPECT_EQ(Input::GetAxis("Hyperdrive"), 0.25f);
}
