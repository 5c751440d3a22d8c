// The settings and controls panels: every choice is used at once and kept across launches.
#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputRebinding.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UINavigation.h"
#include "engine/core/Time.h"
#include "game/state/GameManager.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "game/menus/ControlsPanel.h"
#include "game/state/Preferences.h"

namespace menu_test {
namespace {

using engine::BindingDevice;
using engine::BindingSlot;

// Drives the settings and controls panels by clicks and key presses, then checks the outcome on
// the labels and in the input, audio, screen and stored settings behind them. Most tests start
// with OpenSettings or OpenControls, which open the main menu and click through to the panel.
// Relaunch stands for a restart: what still holds after it has to come from storage, so systems
// and sliders are looked up again afterwards. Row turns an input and direction into a scene path
// and pages to it, so it is called again where the visible page may have changed.
class Settings : public MenuFlow {
 protected:
  void OpenSettings() {
    Open("MainMenu");
    // Claiming changes the coins: a test that sets 700 before this call reads 800 after it.
    ClaimDailyRewardIfShown();
    Click("Canvas/SettingsButton");
    // A failed ASSERT leaves only this helper; the calling test carries on from its next line.
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  }
  void OpenControls() {
    OpenSettings();
    Click("Canvas/SettingsPanel/Window/ControlsButton");
    ASSERT_TRUE(Shown("Canvas/SettingsPanel/Controls"));
  }
  // The controls row of a named input and direction, paging on until it is shown.
  std::string Row(const BindingSlot& slot) {
    // A row's number is the position of its slot in this list, so the lookup follows the list's
    // order and needs no table of its own.
    const auto slots = engine::BindingSlots(world->GetSystem<engine::InputSystem>().settings());
    const auto at = std::find(slots.begin(), slots.end(), slot);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. A slot that isn't found gives an index one past the last row.
    EXPECT_NE(at, slots.end());
    const std::string row = "Canvas/SettingsPanel/Controls/Box/Rows/Row" + std::to_string(at - slots.begin());
    // Up to two pages back, then up to eight forward. Each loop tests Shown before it clicks, so a
    // row already in view costs no click. If the row never appears, its path is still returned and
    // the caller's own check has to catch it.
    for (int page = 0; page < 2 && !Shown(row); ++page) Click("Canvas/SettingsPanel/Controls/Box/PreviousPage");
    for (int page = 0; page < 8 && !Shown(row); ++page) Click("Canvas/SettingsPanel/Controls/Box/NextPage");
    return row;
  }
  // Reads the live settings, not the label, and only for the positive direction. It gives a single
  // key: Fire1 reads as LeftControl here while its cell says "Left Ctrl / Left click".
  std::string Bound(const char* name, BindingDevice device) {
    return engine::BoundKey(world->GetSystem<engine::InputSystem>().settings(), {name, false}, device);
  }
  std::string FileText(const std::string& path) {
    // A file that can't be opened yields an empty string, not an error, so a caller comparing
    // contents sees a mismatch.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Settings, ARebindingSurvivesARestart) {
  OpenControls();
  const std::string fire = Row({"Fire1", false});
  EXPECT_EQ(TextOf(fire + "/Keyboard/Label"), "Left Ctrl / Left click");
  Click(fire + "/Keyboard");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel/Controls/Prompt"));
  Key("G");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Controls/Prompt"));
  // G takes the place of Left Ctrl only; the second binding, the left click, stays.
  EXPECT_EQ(TextOf(Row({"Fire1", false}) + "/Keyboard/Label"), "G / Left click");
  input->PressKey("G");
  // The press is given a frame to reach the input system before GetButton is asked.
  Frames(1);
  EXPECT_TRUE(engine::Input::GetButton("Fire1")) << "used at once";
  input->ReleaseKey("G");

  // The gamepad column takes only gamepad buttons.
  Click(Row({"Jump", false}) + "/Gamepad");
  // A key from the wrong device is ignored and the prompt goes on waiting, so the next press still
  // counts for Jump.
  Key("H");
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Controls/Prompt")) << "a keyboard key is not a gamepad button";
  Key("GamepadLeftShoulder");
  // The shoulder aims too: the screen asks first.
  ASSERT_TRUE(Shown("Canvas/SettingsPanel/Controls/Conflict"));
  // Fire2 already has this button (its gamepad cell reads "B / Left shoulder"). Keeping both gives
  // it to Jump as well.
  Click("Canvas/SettingsPanel/Controls/Conflict/Box/KeepBothButton");
  EXPECT_EQ(Bound("Jump", BindingDevice::Gamepad), "GamepadLeftShoulder");

  Relaunch();
  EXPECT_EQ(Bound("Fire1", BindingDevice::Keyboard), "G");
  EXPECT_EQ(Bound("Jump", BindingDevice::Gamepad), "GamepadLeftShoulder");
  EXPECT_EQ(Bound("Jump", BindingDevice::Keyboard), "Space") << "the other device's key stays";
  OpenControls();
  input->PressKey("G");
  Frames(1);
  EXPECT_TRUE(engine::Input::GetButton("Fire1"));
  input->ReleaseKey("G");
  Frames(1);

  // Defaults: the shipped bindings again, and the player's file goes.
  Click("Canvas/SettingsPanel/Controls/Box/DefaultsButton");
  EXPECT_EQ(Bound("Fire1", BindingDevice::Keyboard), "LeftControl");
  // Defaults removes the file instead of writing the shipped keys into it.
  EXPECT_FALSE(std::filesystem::exists(engine::UserSettings::InputBindingsFile()));
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(Settings, InputsTheGameLearnedAfterTheKeysWereSavedStillWork) {
  // The player's file from an earlier version names only Fire1.
  std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
  // The folder is made first because an ofstream creates a file but not its directory. The
  // temporary stream is destroyed at the end of this statement, which flushes and closes the file
  // before Relaunch reads it.
  std::ofstream(engine::UserSettings::InputBindingsFile()) << R"({"axes": [{"name": "Fire1", "positive": "G"}]})";
  Relaunch();
  EXPECT_EQ(Bound("Fire1", BindingDevice::Keyboard), "G");
  EXPECT_EQ(Bound("Fire1", BindingDevice::Gamepad), "") << "the player's entry for a name replaces the shipped ones";
  EXPECT_EQ(Bound("Jump", BindingDevice::Keyboard), "Space") << "a name the file does not mention comes from the game";
  EXPECT_EQ(GameErrorCount(), 0);
}

// Escape closes one layer per press: first the wait for a key, then the controls, leaving the
// settings panel open. The ExitDialog check would catch a press that also reached the menu
// underneath.
TEST_F(Settings, EscapeWhileWaitingForAKeyKeepsTheOldOneAndLeavesTheMenu) {
  OpenControls();
  const std::string fire = Row({"Fire1", false});
  Click(fire + "/Keyboard");
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Controls/Prompt"));
  EXPECT_EQ(Bound("Fire1", BindingDevice::Keyboard), "LeftControl");
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Controls")) << "the Escape belonged to the wait";
  EXPECT_FALSE(Shown("Canvas/ExitDialog"));
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Controls"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
}

TEST_F(Settings, AKeyInUseAsksAndSwapsTheTwoInputs) {
  OpenControls();
  engine::InputSystem& in = world->GetSystem<engine::InputSystem>();
  const BindingSlot run{"Fire3", false}, throttleUp{"Throttle", false};
  // Run on E, which is Throttle up: the screen says so and offers to swap.
  Click(Row(run) + "/Keyboard");
  Key("E");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel/Controls/Conflict"));
  const std::string question = TextOf("Canvas/SettingsPanel/Controls/Conflict/Box/Text");
  // The question names both sides of the trade: what E does now, and which key Throttle up would
  // get in return.
  EXPECT_NE(question.find("E already does Throttle up"), std::string::npos) << question;
  EXPECT_NE(question.find("Throttle up takes Left Shift"), std::string::npos) << question;
  EXPECT_EQ(Bound("Fire3", BindingDevice::Keyboard), "LeftShift") << "nothing changes before the answer";

  // Cancel (Escape) keeps both as they were.
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Controls/Conflict"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Controls")) << "the Escape belonged to the question";
  EXPECT_EQ(Bound("Fire3", BindingDevice::Keyboard), "LeftShift");
  EXPECT_EQ(Bound("Throttle", BindingDevice::Keyboard), "E");

  // Swap: Run takes E, Throttle up takes Run's old Left Shift; both work at once.
  Click(Row(run) + "/Keyboard");
  Key("E");
  Click("Canvas/SettingsPanel/Controls/Conflict/Box/SwapButton");
  // Only the first key changes hands. Fire3 gives up Left Shift for E and keeps Mouse2 as its
  // second key, while Throttle up ends with Left Shift alone.
  EXPECT_EQ(engine::BoundKeys(in.settings(), run, BindingDevice::Keyboard), (std::vector<std::string>{"E", "Mouse2"}));
  EXPECT_EQ(engine::BoundKeys(in.settings(), throttleUp, BindingDevice::Keyboard), std::vector<std::string>{"LeftShift"});
  EXPECT_EQ(TextOf(Row(throttleUp) + "/Keyboard/Label"), "Left Shift");
  input->PressKey("LeftShift");
  // Throttle is read as an axis, so it gets twenty frames to pass 0.5 where a button check gets
  // one.
  Frames(20);
  EXPECT_GT(engine::Input::GetAxis("Throttle"), 0.5f);
  // Left Shift must have left Fire3 altogether; a copy instead of a swap would set off both
  // inputs.
  EXPECT_FALSE(engine::Input::GetButton("Fire3"));
  input->ReleaseKey("LeftShift");
  Frames(1);
}

TEST_F(Settings, EveryCellShowsEveryBindingAsItIs) {
  OpenControls();
  struct Case {
    // The flag in a slot picks the direction: Throttle with false is the E side, with true the Q
    // side.
    BindingSlot slot;
    const char* keyboard;
    const char* gamepad;
  } cases[] = {
      {{"Horizontal", true}, "Left arrow / A", "Left stick left"},
      {{"Vertical", false}, "Up arrow / W", "Left stick up"},
      {{"Fire2", false}, "Left Alt / Right click", "B / Left shoulder"},
      {{"Throttle", false}, "E", "Right trigger"},
      {{"Throttle", true}, "Q", "Left trigger"},
  };
  for (const Case& c : cases) {
    const std::string row = Row(c.slot);
    // The " -" in the failure message marks the negative direction, since both directions of an
    // input share one name.
    EXPECT_EQ(TextOf(row + "/Keyboard/Label"), c.keyboard) << c.slot.name << (c.slot.negative ? " -" : "");
    EXPECT_EQ(TextOf(row + "/Gamepad/Label"), c.gamepad) << c.slot.name << (c.slot.negative ? " -" : "");
  }
}

TEST_F(Settings, LookSensitivityAndInvertPerDeviceAreKeptAcrossLaunches) {
  OpenControls();
  // The look page comes after the bindings.
  for (int page = 0; page < 8 && !Shown("Canvas/SettingsPanel/Controls/Box/LookPage"); ++page)
    Click("Canvas/SettingsPanel/Controls/Box/NextPage");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel/Controls/Box/LookPage"));
  // The look page takes the place of the binding rows, so the two are never expected together.
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Controls/Box/Rows"));
  const std::string look = "Canvas/SettingsPanel/Controls/Box/LookPage/";
  engine::GameObject::Find(look + "MouseSensitivity")->GetComponent<engine::Slider>()->SetValue(2);
  Click(look + "MouseInvert");
  engine::GameObject::Find(look + "StickSensitivity")->GetComponent<engine::Slider>()->SetValue(0.5f);

  // The mouse moves the look axes twice as far, up and down flipped; the stick at half.
  input->MoveMouse({640, 360});
  Frames(1);
  input->MoveMouse({650, 370});
  Frames(1);
  // 10 units times the 0.1 scale times sensitivity 2 gives 2 on X; the invert turns the same sum
  // into -2 on Y.
  EXPECT_NEAR(engine::Input::GetAxis("Mouse X"), 10 * 0.1f * 2, 1e-4f);
  EXPECT_NEAR(engine::Input::GetAxis("Mouse Y"), -10 * 0.1f * 2, 1e-4f);
  input->GamepadAxis("GamepadRightX", 1);
  Frames(1);
  // The stick feeds the same axis as the mouse. The mouse hasn't moved in this frame, so full
  // deflection times 0.5 is all that is left.
  EXPECT_NEAR(engine::Input::GetAxis("Mouse X"), 0.5f, 1e-4f);
  input->GamepadAxis("GamepadRightX", 0);

  Relaunch();
  // Fetched after the relaunch, so the tuning read belongs to the new run.
  engine::InputSystem& in = world->GetSystem<engine::InputSystem>();
  EXPECT_EQ(in.lookTuning(engine::LookDevice::Mouse), (engine::LookTuning{2, true}));
  EXPECT_EQ(in.lookTuning(engine::LookDevice::Stick), (engine::LookTuning{0.5f, false}));
  // Touch was not changed and must still equal a default LookTuning, which shows that each device
  // is stored apart.
  EXPECT_EQ(in.lookTuning(engine::LookDevice::Touch), engine::LookTuning{});
}

TEST_F(Settings, TheFrameRateReadoutIsASettingKeptAcrossLaunches) {
  OpenSettings();
  EXPECT_FALSE(engine::Screen::ShowFrameRate());
  Click("Canvas/SettingsPanel/Window/FrameRateToggle");
  EXPECT_TRUE(engine::Screen::ShowFrameRate());
  // Switches the readout off behind the panel's back, so the true after the relaunch can only come
  // from the stored choice. This works only while the setter itself doesn't write the setting.
  engine::Screen::SetShowFrameRate(false);
  Relaunch();
  EXPECT_TRUE(engine::Screen::ShowFrameRate());
}

TEST_F(Settings, EveryNamedInputHasARowForEachDirection) {
  OpenControls();
  const auto slots = engine::BindingSlots(world->GetSystem<engine::InputSystem>().settings());
  EXPECT_TRUE(std::find(slots.begin(), slots.end(), BindingSlot{"Horizontal", true}) != slots.end());
  EXPECT_TRUE(std::find(slots.begin(), slots.end(), BindingSlot{"Horizontal", false}) != slots.end());
  EXPECT_EQ(TextOf(Row({"Horizontal", true}) + "/Action"), "Steer / walk left");
  // The rows are paged: walk every page and count them.
  size_t rows = 0;
  // Nine rows to a page: 20 slots would give three rounds, as 0, 9 and 18 are below 20 and 27 is
  // not.
  for (size_t page = 0; page * 9 < slots.size(); ++page) {
    // Counts the rows visible on this page. A row missing from every page, or shown on two, makes
    // the total differ from the number of slots.
    for (size_t i = 0; i < slots.size(); ++i) rows += Shown("Canvas/SettingsPanel/Controls/Box/Rows/Row" + std::to_string(i)) ? 1 : 0;
    Click("Canvas/SettingsPanel/Controls/Box/NextPage");
  }
  EXPECT_EQ(rows, slots.size());
}

TEST_F(Settings, VolumesAndScreenAreKeptAcrossLaunches) {
  OpenSettings();
  auto* music = engine::GameObject::Find("Canvas/SettingsPanel/Window/MusicSlider")->GetComponent<engine::Slider>();
  EXPECT_EQ(music->value(), 1);
  // With the keys: focus the slider, then left lowers it by a tenth.
  world->GetSystem<engine::UINavigation>().Focus(music);
  Key("LeftArrow");
  Key("LeftArrow");
  // Two steps of a tenth down from 1 give 0.8.
  EXPECT_NEAR(world->GetSystem<engine::AudioSystem>().musicVolume, 0.8f, 1e-4f);
  auto* effects = engine::GameObject::Find("Canvas/SettingsPanel/Window/EffectsSlider")->GetComponent<engine::Slider>();
  effects->SetValue(0.25f);
  Click("Canvas/SettingsPanel/Window/FullScreenToggle");
  EXPECT_TRUE(engine::Screen::FullScreen());

  // Undoes the toggle on the live screen only. The stored value must still say true, which is why
  // the check further down reads UserSettings and not Screen.
  engine::Screen::SetFullScreen(false);
  Relaunch();
  EXPECT_NEAR(world->GetSystem<engine::AudioSystem>().musicVolume, 0.8f, 1e-4f);
  EXPECT_NEAR(world->GetSystem<engine::AudioSystem>().effectsVolume, 0.25f, 1e-4f);
  EXPECT_EQ(engine::UserSettings::GetBool("window", "fullscreen"), std::optional<bool>(true)) << "the window opens full screen next time";
  // The panel shows what is stored.
  OpenSettings();
  // The slider is looked up again because the earlier pointer belongs to the panel from before the
  // relaunch.
  EXPECT_NEAR(engine::GameObject::Find("Canvas/SettingsPanel/Window/MusicSlider")->GetComponent<engine::Slider>()->value(), 0.8f, 1e-4f);
}

TEST_F(Settings, AdChoicesAskTheConsentQuestionAgain) {
  OpenSettings();
  engine::SandboxAdNetwork* ads = engine::InstalledSandboxAdNetwork();
  ASSERT_NE(ads, nullptr);
  // Earlier steps may already have logged calls, so only growth past this count shows that the
  // button did something.
  const size_t before = ads->Calls().size();
  Click("Canvas/SettingsPanel/Window/AdChoicesButton");
  // Fatal on purpose: back() on an empty list is undefined behaviour.
  ASSERT_GT(ads->Calls().size(), before);
  EXPECT_EQ(ads->Calls().back().kind, engine::SandboxCall::Kind::ConsentUpdate);
}

TEST_F(Settings, ErasingTheProgressAsksFirst) {
  // Set before the panel opens, so the daily reward is added on top: 700 + 100 = 800 after the No
  // answer.
  Preferences::Instance().SetCoins(700);
  engine::PlayerPrefs::SetInt("Vehicle3", 1);
  OpenSettings();
  Click("Canvas/SettingsPanel/Window/ResetButton");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel/ResetConfirm"));
  Click("Canvas/SettingsPanel/ResetConfirm/Box/NoButton");
  EXPECT_EQ(Preferences::Instance().Coins(), 800) << "700 and the daily 100";
  Click("Canvas/SettingsPanel/Window/ResetButton");
  Click("Canvas/SettingsPanel/ResetConfirm/Box/YesButton");
  EXPECT_EQ(Preferences::Instance().Coins(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vehicle3"), 0);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Window/ResetDone"));
}

// A malformed file is never written over: it is kept aside as it was, said once, and the choices
// the player makes from then on are saved in a good file again.
TEST_F(Settings, AMalformedSettingsFileIsKeptAsideAndChoicesAreSavedAgain) {
  std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
  // The JSON is cut off inside the window object, so it can't be parsed.
  std::ofstream(settingsPath) << "{\"window\": {\"width\": 1600, ";
  Relaunch();  // the game reads its settings at launch
  OpenSettings();
  engine::GameObject::Find("Canvas/SettingsPanel/Window/MusicSlider")->GetComponent<engine::Slider>()->SetValue(0.5f);
  int said = 0;
  // Adds one for each matching line, so a message repeated at every read or save would push the
  // count past 1.
  for (const engine::LogLine& line : log.Lines()) said += line.text.find("is not a JSON object") != std::string::npos;
  EXPECT_EQ(said, 1) << "said once";
  EXPECT_TRUE(log.HasFragment("is not a JSON object; moved it to " + settingsPath + ".broken-"));
  EXPECT_FALSE(log.HasFragment("not changing it"));
  bool kept = false;
  // The suffix after ".broken-" isn't known here, so the folder is searched by prefix; rfind with
  // position 0 matches only at the start of the name.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(settingsPath).parent_path()))
    if (entry.path().filename().string().rfind("settings.json.broken-", 0) == 0)
      kept = FileText(entry.path().string()) == "{\"window\": {\"width\": 1600, ";
  EXPECT_TRUE(kept) << "the broken file, byte for byte, beside the new one";
  EXPECT_NEAR(world->GetSystem<engine::AudioSystem>().musicVolume, 0.5f, 1e-4f);
  // This second launch reads the file written after the broken one was moved away.
  Relaunch();
  EXPECT_NEAR(world->GetSystem<engine::AudioSystem>().musicVolume, 0.5f, 1e-4f) << "saved for the next launch";
}

TEST_F(Settings, SavingAChoiceKeepsEverythingElseInTheFile) {
  std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
  // None of these values is touched by the test's two choices. "fullscreen" lands in the same
  // group as width and vsync, so a save that replaced the whole group would lose them.
  std::ofstream(settingsPath) << "{\"window\": {\"width\": 1600, \"vsync\": false}, \"tools\": {\"x\": 1}}";
  OpenSettings();
  engine::GameObject::Find("Canvas/SettingsPanel/Window/EffectsSlider")->GetComponent<engine::Slider>()->SetValue(0.5f);
  Click("Canvas/SettingsPanel/Window/FullScreenToggle");
  // The getters return optionals, so a lost entry compares unequal instead of passing as a zero or
  // false.
  EXPECT_EQ(engine::UserSettings::GetNumber("window", "width"), std::optional<double>(1600));
  EXPECT_EQ(engine::UserSettings::GetBool("window", "vsync"), std::optional<bool>(false));
  EXPECT_EQ(engine::UserSettings::GetNumber("tools", "x"), std::optional<double>(1));
  EXPECT_EQ(engine::UserSettings::GetNumber("audio", "effects"), std::optional<double>(0.5));
  EXPECT_EQ(engine::UserSettings::GetBool("window", "fullscreen"), std::optional<bool>(true));
}

TEST_F(Settings, ReachableFromTheLevelsPausePanel) {
  GameManager::Instance().SessionStatus = 1;
  GameManager::Instance().ShipSelected = 1;
  Open("GamePlay");
  Click("Canvas/InstructionPanel/PlayButton");
  WaitOutOpeningFlyover();
  Key("Escape");
  Click("Canvas/PausePanel/SettingsButton");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  // This Escape must close the settings panel alone. If it also reached the pause panel, the game
  // would resume and the time scale would no longer be 0.
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(Shown("Canvas/PausePanel")) << "back to the pause panel, still paused";
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
}  // namespace menu_test
