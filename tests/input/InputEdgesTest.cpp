// Buttons, keys and touches across frames, driven by scripted input and read by game code in its
// Update, as a ship's controller reads "Fire1".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// Writes what it saw of one button and one key each frame as "hdu" letters (held, down, up) or '-'.
class InputProbe : public Behaviour {
  NAVAL_COMPONENT(InputProbe, Behaviour)

 public:
  std::string button = "Fire1";
  std::string key = "LeftControl";
  std::vector<std::string> buttonSeen, keySeen;
  // Adds one entry to each list per frame, so a missed or doubled update shows as a list of the
  // wrong length. Reading inside Update checks the state at the moment game code sees it.
  void Update() override {
    // The letters can combine: "hd-" is the first frame of a press, "h--" a later one, and "--u"
    // the frame of release, when the button no longer counts as held.
    auto code = [](bool h, bool d, bool u) {
      return std::string(h ? "h" : "-") + (d ? "d" : "-") + (u ? "u" : "-");
    };
    buttonSeen.push_back(code(Input::GetButton(button), Input::GetButtonDown(button), Input::GetButtonUp(button)));
    keySeen.push_back(code(Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)));
  }
};
NAVAL_REFLECT(InputProbe) {}

using Script = std::vector<std::function<void(ScriptedInput&)>>;  // one entry per frame, run before it
using Seen = std::vector<std::string>;

// The script and both expected lists need the same number of entries, since every script entry
// runs one frame and the probe notes one code for it.
struct EdgeCase {
  const char* name;
  std::string button, key;
  Script script;
  Seen button_expected, key_expected;
};

// Returns its argument unchanged; passing through it turns a lambda into the function type that
// Script holds.
auto Do(std::function<void(ScriptedInput&)> f) { return f; }
auto Nothing() {
  return Do([](ScriptedInput&) {});
}

}  // namespace

// A button follows all its keys together: in the mouse case it stays held until the last of the
// two keys is up, and the second press gives no new down edge. The on-screen case shows the link
// runs one way, since pressing Jump leaves the Space key untouched.
TEST(InputEdges, ButtonsAndKeysChangeStateOncePerFrameAndEdgesLastOneFrame) {
  const std::vector<EdgeCase> cases = {
      {"key press, hold, release",
       "Fire1",
       "LeftControl",
       {Do([](ScriptedInput& in) { in.PressKey("LeftControl"); }), Nothing(),
        Do([](ScriptedInput& in) { in.ReleaseKey("LeftControl"); }), Nothing()},
       {"hd-", "h--", "--u", "---"},
       {"hd-", "h--", "--u", "---"}},
      {"a tap between two frames is held one frame, then up",
       "Fire1",
       "LeftControl",
       {Do([](ScriptedInput& in) {
          // Both happen before the first frame. The press is applied in that frame and the release
          // waits for the next, because applying both at once would hide the tap from code that
          // looks once per frame.
          in.PressKey("LeftControl");
          in.ReleaseKey("LeftControl");
        }),
        Nothing(), Nothing()},
       {"hd-", "--u", "---"},
       {"hd-", "--u", "---"}},
      {"the alternative key holds the same button; mouse buttons are keys",
       "Fire1",
       "Mouse0",
       {Do([](ScriptedInput& in) { in.MouseDown(0); }), Do([](ScriptedInput& in) { in.PressKey("LeftControl"); }),
        Do([](ScriptedInput& in) { in.MouseUp(0); }), Do([](ScriptedInput& in) { in.ReleaseKey("LeftControl"); })},
       {"hd-", "h--", "h--", "--u"},
       {"hd-", "h--", "--u", "---"}},
      {"an on-screen button press counts like a key",
       "Jump",
       "Space",
       {Do([](ScriptedInput& in) { in.PressButton("Jump"); }), Nothing(),
        Do([](ScriptedInput& in) { in.ReleaseButton("Jump"); }), Nothing()},
       {"hd-", "h--", "--u", "---"},
       {"---", "---", "---", "---"}},
      {"key auto-repeat is not a new press",
       "Jump",
       "Space",
       {Do([](ScriptedInput& in) { in.PressKey("Space"); }), Do([](ScriptedInput& in) { in.PressKey("Space"); }),
        Do([](ScriptedInput& in) { in.ReleaseKey("Space"); })},
       {"hd-", "h--", "--u"},
       {"hd-", "h--", "--u"}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    ScriptedInput in;
    // The probe's names are replaced before the first step, so its default button and key are not
    // sampled in a case that uses others.
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    probe->button = c.button;
    probe->key = c.key;
    for (const auto& step : c.script) {
      step(in);
      world.Step(1.0f / 60);
    }
    EXPECT_EQ(probe->buttonSeen, c.button_expected);
    EXPECT_EQ(probe->keySeen, c.key_expected);
  }
}

// A finger that lifts or is cancelled stays in the list for one last frame with its final phase,
// then disappears. The order is that of touching down, so the second finger stays second while the
// first one ends.
TEST(InputEdges, TouchPhasesFollowTheFingerFrameByFrame) {
  World world;
  ScriptedInput in;
  struct Frame {
    std::function<void()> act;
    std::vector<TouchPhase> phases;  // of the touches this frame, in touch-down order
  };
  // The lambdas hold these by reference, so the later moves and ends use the ids handed out when
  // the earlier frames ran.
  int a = -1, b = -1;
  const std::vector<Frame> frames = {
      {[&] { a = in.TouchBegin({100, 100}); }, {TouchPhase::Began}},
      {[&] { in.TouchMove(a, {110, 95}); }, {TouchPhase::Moved}},
      {[&] { b = in.TouchBegin({500, 300}); }, {TouchPhase::Stationary, TouchPhase::Began}},
      {[&] { in.TouchEnd(a); }, {TouchPhase::Ended, TouchPhase::Stationary}},
      {[&] { in.TouchCancel(b); }, {TouchPhase::Canceled}},
      {[&] {}, {}},
      // Down and up before one frame: both phases are still seen, one frame each.
      {[&] { in.TouchEnd(in.TouchBegin({50, 50})); }, {TouchPhase::Began}},
      {[&] {}, {TouchPhase::Ended}},
      {[&] {}, {}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    frames[i].act();
    world.Step(1.0f / 60);
    std::vector<TouchPhase> phases;
    // Collects the phases in list order, so the comparison checks the order and number of touches
    // as well as the phases.
    for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    EXPECT_EQ(phases, frames[i].phases);
    if (i == 1) {
      // Stops the test before GetTouch(0) if there is no touch to read. The movement is counted
      // from the previous frame: (110, 95) - (100, 100) = (10, -5).
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
      EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));
      EXPECT_EQ(Input::GetTouch(0).fingerId, a);
    }
  }
}

// Events delivered during a poll must show up in that same frame. The first step polls and finds
// nothing, and the second brings the key down and already reports its down edge.
TEST(InputEdges, ABackendIsAskedForEventsAtTheStartOfEachFrame) {
  // A front end's event pump: the escape key (the phone's back key) comes down in its second poll.
  struct Pump : InputBackend {
    // Counts the polls, so the key comes down in a known frame; a second poll within the first
    // step would make the check after it fail.
    int polls = 0;
    void Poll(InputDevices& devices) override {
      if (++polls == 2) devices.KeyDown("Escape");
    }
  } pump;
  World world;
  InputSystem& in = world.GetSystem<InputSystem>();
  // The system is handed the address of a local object, so the pump has to outlive its use. It is
  // declared before the world and taken out again at the end of the test.
  in.SetBackend(&pump);
  world.Step(1.0f / 60);
  EXPECT_FALSE(Input::anyKey());
  world.Step(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  EXPECT_TRUE(Input::anyKeyDown());
  // The Cancel button is bound to Escape by default, so one key event answers as a key and as a
  // button.
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  in.SetBackend(nullptr);
}
