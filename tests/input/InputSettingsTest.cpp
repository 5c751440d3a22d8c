// The bindings file: a good one replaces the built-in table, a bad one is named in one error line
// (file and field) and the built-in bindings stay in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class InputSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = Assets::Root();
    root_ = fs::temp_directory_path() / ("naval_input_settings_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "settings");
    Assets::SetRoot(root_);
  }
  void TearDown() override {
    Assets::SetRoot(oldRoot_);
    fs::remove_all(root_);
  }
  void Write(const std::string& text) { std::ofstream(InputSettings::DefaultFile()) << text; }
  std::string File() const { return InputSettings::DefaultFile().string(); }

  fs::path root_, oldRoot_;
};

}  // namespace

TEST_F(InputSettingsFile, BadFilesAreNamedWithTheirFieldAndTheBuiltInBindingsStay) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"{ \"axes\": [ {\"name\": \"Throttle\"", "not valid JSON"},
      {"[1, 2]", "expected an object with \"axes\", got array"},
      {"{\"axis\": []}", "axis: unknown field"},
      {"{\"axes\": [{\"name\": \"Throttle\", \"positive\": \"E\"}, {\"name\": \"Dive\", \"gravity\": \"fast\"}]}",
       "axes[1].gravity: expected a number, got string"},
      {"{\"axes\": [{\"name\": \"Throttle\", \"positive\": \"Shift\"}]}", "axes[0].positive: unknown key \"Shift\""},
      {"{\"axes\": [{\"name\": \"Look\", \"type\": \"mouse\", \"axis\": \"Z\"}]}",
       "axes[0].axis: expected \"X\", \"Y\" or \"ScrollWheel\" for a mouse axis, got \"Z\""},
      {"{\"axes\": [{\"name\": \"Throttle\", \"dead\": 1.5}]}", "axes[0].dead: value 1.5 is outside 0..0.99"},
      {"{\"axes\": [{\"positive\": \"E\"}]}", "axes[0].name: missing or empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    LogCapture cap;
    Log::SetQuiet(true);
    World world;
    ScriptedInput in;  // the world's input system reads the file now
    Log::SetQuiet(false);
    EXPECT_TRUE(cap.Has("Input settings " + File() + ": " + c.problem + "; using the built-in bindings"))
        << (cap.Lines().empty() ? "no line" : cap.Lines()[0].text);
    EXPECT_EQ(cap.ErrorCount(), 1);
    // The defaults work: "Horizontal" from the D key.
    in.PressKey("D");
    world.Step(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  }
}

// A bindings file hundreds of megabytes long (sparse here: no disk used) is refused by its size,
// before a byte of it is read, and the game plays with the built-in bindings.
TEST_F(InputSettingsFile, AHugeFileIsRefusedUnreadAndTheBuiltInBindingsStay) {
  Write("{\"axes\": []}");
  fs::resize_file(InputSettings::DefaultFile(), 700u << 20);
  LogCapture cap;
  Log::SetQuiet(true);
  World world;
  ScriptedInput in;
  Log::SetQuiet(false);
  EXPECT_TRUE(cap.Has("Input settings " + File() + ": larger than 1 MB (700 MB); not read; using the built-in bindings"))
      << (cap.Lines().empty() ? "no line" : cap.Lines()[0].text);
  EXPECT_EQ(cap.ErrorCount(), 1);
  in.PressKey("D");
  world.Step(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(InputSettingsFile, AGoodFileReplacesTheTableAndAMissingOneGivesTheDefaults) {
  {
    LogCapture cap;
    World world;
    ScriptedInput in;
    EXPECT_EQ(cap.ErrorCount(), 0);
    EXPECT_EQ(in.system().settings().axes.size(), InputSettings::Defaults().axes.size());
  }
  Write(R"({"axes": [
      {"name": "Throttle", "positive": "E", "negative": "Q", "gravity": 10, "sensitivity": 5, "invert": true},
      {"name": "Throttle", "type": "gamepad", "axis": "GamepadRightTrigger", "dead": 0},
      {"name": "Dive", "positive": "Space"}]})");
  LogCapture cap;
  World world;
  ScriptedInput in;
  EXPECT_EQ(cap.ErrorCount(), 0);
  in.PressKey("E");
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), -0.5f);  // inverted, 5 per second
  in.GamepadAxis("GamepadRightTrigger", 0.75f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), -1.0f);  // the key axis is larger now
  in.PressKey("Space");
  world.Step(0.1f);
  EXPECT_TRUE(Input::GetButtonDown("Dive"));
  Log::SetQuiet(true);
  EXPECT_FALSE(Input::GetButton("Fire1"));  // not in this table
  Log::SetQuiet(false);
  EXPECT_TRUE(cap.Has("Input: button \"Fire1\" is not set up"));
}

// The shipped settings file reads as a whole and binds every name the built-in table binds, with
// the same keys, so that the game's controls are the same with or without it.
TEST(InputSettingsShipped, TheGamesFileBindsEveryBuiltInName) {
  LogCapture cap;
  const InputSettings shipped = InputSettings::Load(fs::path(NAVAL_ASSETS_DIR) / "settings" / "input.json");
  EXPECT_EQ(cap.ErrorCount(), 0);
  const InputSettings defaults = InputSettings::Defaults();
  ASSERT_EQ(shipped.axes.size(), defaults.axes.size());
  for (size_t i = 0; i < defaults.axes.size(); ++i) {
    const AxisBinding& a = shipped.axes[i];
    const AxisBinding& b = defaults.axes[i];
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.type, b.type) << b.name;
    EXPECT_EQ(a.positive, b.positive) << b.name;
    EXPECT_EQ(a.negative, b.negative) << b.name;
    EXPECT_EQ(a.altPositive, b.altPositive) << b.name;
    EXPECT_EQ(a.altNegative, b.altNegative) << b.name;
    EXPECT_EQ(a.axis, b.axis) << b.name;
    EXPECT_EQ(a.invert, b.invert) << b.name;
  }
}
