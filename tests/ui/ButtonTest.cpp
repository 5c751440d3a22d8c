// Buttons: a click is a press and a release over the same interactable button, and it runs the
// calls wired to it by operation name, with their arguments, then the code listeners.
#include <gtest/gtest.h>

#include <functional>

#include "UITestScene.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using test::LevelMenu;

namespace {
using Calls = std::vector<std::string>;

// A menu object and one button wired to its Retry, centred on the screen, 200 x 80 pixels.
struct MenuHud : test::Hud {
  MenuHud() {
    canvas = MakeCanvas();
    menu = GameObject::Create("Menu")->AddComponent<LevelMenu>();
    button = MakeControl<Button>(canvas, "Retry", {0, 0}, {200, 80});
    button->onClick.AddCall(menu, "Retry");
  }
  GameObject* canvas = nullptr;
  LevelMenu* menu = nullptr;
  Button* button = nullptr;
};

// GoogleTest builds a new fixture for each TEST_F, so every such test starts with an empty call
// list and the single Retry call wired.
class Buttons : public ::testing::Test, public MenuHud {};
}  // namespace

// Each row may change the scene, then plays one gesture and compares what the menu recorded. An
// empty expected list means that no click came through.
TEST(ButtonClicks, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* name;
    std::function<void(MenuHud&)> arrange;
    std::function<void(MenuHud&)> gesture;
    Calls expected;
  };
  // On an 800 x 600 screen the centred button spans x 300 to 500 and y 260 to 340, so (450, 320)
  // lies on it and (700, 100) is outside in both directions.
  const Vector2 on{450, 320}, off{700, 100};
  const std::vector<Case> cases = {
      {"tap on it", nullptr, [&](MenuHud& t) { t.Tap(on); }, {"Retry"}},
      {"press on it, slide off, release", nullptr, [&](MenuHud& t) { t.Tap(on, off); }, {}},
      {"press off it, slide on, release", nullptr, [&](MenuHud& t) { t.Tap(off, on); }, {}},
      {"mouse click", nullptr,
       [&](MenuHud& t) {
         // Press and release each get a frame of their own, as a real click would.
         t.in.Click(on);
         t.Step();
         t.in.MouseUp();
         t.Step();
       },
       {"Retry"}},
      {"not interactable", [](MenuHud& t) { t.button->interactable = false; }, [&](MenuHud& t) { t.Tap(on); }, {}},
      {"inactive", [](MenuHud& t) { t.button->gameObject()->SetActive(false); }, [&](MenuHud& t) { t.Tap(on); }, {}},
      {"a panel drawn over it catches the touch",
       [](MenuHud& t) { test::AddImage(t.MakeBox(t.canvas, "Cover", {0, 0}, {800, 600})); },
       [&](MenuHud& t) { t.Tap(on); }, {}},
      {"a panel over it that lets touches through",
       [](MenuHud& t) {
         static_cast<Image*>(test::AddImage(t.MakeBox(t.canvas, "Glass", {0, 0}, {800, 600})))->raycastTarget = false;
       },
       [&](MenuHud& t) { t.Tap(on); }, {"Retry"}},
      {"disabled while held: no click", nullptr,
       [&](MenuHud& t) {
         // The touch goes down while the button still works. It is disabled before the release is
         // seen, so the press that was already under way must be dropped.
         int f = t.in.TouchBegin(on);
         t.Step();
         t.button->SetEnabled(false);
         t.in.TouchEnd(f);
         t.Step();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row keeps covers, disabled buttons and recorded calls from leaking into
    // the next one.
    MenuHud hud;
    // Rows with nullptr hold an empty std::function, and calling one would throw.
    if (c.arrange) c.arrange(hud);
    hud.Step();
    c.gesture(hud);
    EXPECT_EQ(hud.menu->calls, c.expected);
  }
}

TEST_F(Buttons, TheClickHappensInTheFrameOfTheRelease) {
  int f = in.TouchBegin({400, 300});
  Step();
  EXPECT_TRUE(menu->calls.empty());
  EXPECT_TRUE(button->isPressed());
  in.TouchEnd(f);
  Step();
  EXPECT_EQ(menu->calls, Calls{"Retry"});
  EXPECT_FALSE(button->isPressed());
}

// Every row puts its call first and a known good SelectLevel(9) second. The bool row must
// therefore record SetMusic(true) and SelectLevel(9), while the row with the wrong argument type
// records SelectLevel(9) alone and logs its error.
TEST_F(Buttons, WiredCallsByOperationNameWithArguments) {
  GameObject* menuObject = menu->gameObject();
  GameObject* gone = GameObject::Create("Gone");
  // The doomed object gets a LevelMenu too, so the missing target is the only reason for its row
  // to fail.
  gone->AddComponent<LevelMenu>();
  struct Case {
    const char* name;
    PersistentCall call;
    Calls expected;
    std::string error;  // expected error line, or empty
  };
  const std::vector<Case> cases = {
      {"component target, no argument", {menu, "", "Retry"}, {"Retry"}, ""},
      {"object target and type name, int argument", {menuObject, "LevelMenu", "SelectLevel", 3}, {"SelectLevel(3)"}, ""},
      {"object target, first component with the operation", {menuObject, "", "SetName", std::string("Ann")},
       {"SetName(Ann)"}, ""},
      {"bool argument", {menu, "", "SetMusic", true}, {"SetMusic(true)"}, ""},
      {"a whole number for a float operation", {menu, "", "SetVolume", 2}, {"SetVolume(2)"}, ""},
      {"wrong argument type", {menu, "", "SelectLevel", std::string("three")}, {},
       "Method LevelMenu.SelectLevel called with the wrong argument type"},
      {"no such operation", {menuObject, "", "Quit"}, {}, "UI call Quit: no component of object \"Menu\" has that operation"},
      {"no such component", {menuObject, "Slider", "Retry"}, {}, "UI call Slider.Retry: object \"Menu\" has no Slider"},
      {"target destroyed", {gone, "", "Retry"}, {}, "UI call Retry: its target object is gone or was never set"},
  };
  // The table is built first, while this object is alive, so its row refers to a target that
  // existed and then went away.
  Destroy(gone);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one menu and one button, so the record is cleared and the wired list replaced
    // each time. The assignment also drops the fixture's own Retry call.
    menu->calls.clear();
    button->onClick.calls = {c.call};
    // A failing call must not keep the next one from running.
    button->onClick.AddCall(menu, "SelectLevel", 9);
    LogCapture cap;
    Log::SetQuiet(true);
    button->Press();
    Log::SetQuiet(false);
    Calls expected = c.expected;
    expected.push_back("SelectLevel(9)");
    EXPECT_EQ(menu->calls, expected);
    // Rows without an error text must log no error at all. For the others, a failure prints the
    // first captured line to show what was logged instead.
    if (c.error.empty()) EXPECT_EQ(cap.ErrorCount(), 0);
    else EXPECT_TRUE(cap.Has(c.error)) << (cap.Lines().empty() ? "no line" : cap.Lines()[0].text);
  }
}

TEST_F(Buttons, CodeListenersRunAfterWiredCallsAndDieWithTheirOwner) {
  Calls heard;
  LevelMenu* owner = GameObject::Create("Owner")->AddComponent<LevelMenu>();
  button->onClick.AddListener([&] { heard.push_back("plain"); });
  // The second argument ties the listener to its owner. The lambda reads owner->name() when it
  // runs, so it must not be called once the owner is destroyed.
  button->onClick.AddListener([&, owner] { heard.push_back("owned by " + owner->name()); }, owner);
  // Declared ahead of the lambda, which captures it by reference: the id is assigned after
  // AddListener returns and read only when the event runs.
  int self = 0;
  self = button->onClick.AddListener([&] {
    heard.push_back("once");
    button->onClick.RemoveListener(self);  // removing itself while the event runs is fine
  });
  button->Press();
  EXPECT_EQ(menu->calls, Calls{"Retry"});
  EXPECT_EQ(heard, (Calls{"plain", "owned by Owner", "once"}));
  Destroy(owner->gameObject());
  Step();
  heard.clear();
  button->Press();
  // Of the three listeners, "once" removed itself during the first press and the owned one went
  // with its owner, which leaves one.
  EXPECT_EQ(heard, Calls{"plain"});
  EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST(Toggles, AClickFlipsItAndTellsTheNewState) {
  test::Hud hud;
  GameObject* canvas = hud.MakeCanvas();
  auto* music = hud.MakeControl<Toggle>(canvas, "Music", {0, 0}, {60, 60});
  auto* mark = static_cast<Graphic*>(test::AddImage(hud.MakeBox(music->gameObject(), "Check", {0, 0}, {40, 40})));
  music->graphic = mark;
  auto* menu = GameObject::Create("Menu")->AddComponent<LevelMenu>();
  // The argument is left empty and the last field is true, so the call carries the toggle's new
  // state, as the expected SetMusic(true) and SetMusic(false) show.
  music->onValueChanged.calls.push_back({menu, "", "SetMusic", {}, true});
  // This hides the mark without making a call; otherwise the recorded list would not begin with
  // the first tap's SetMusic(true).
  music->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  hud.Step();
  hud.Tap({400, 300});
  // By now the check mark is showing over the toggle's centre, so this touch lands on the child
  // image and must still flip the toggle.
  hud.Tap({400, 300});
  music->SetIsOn(false);  // already off: no call
  EXPECT_EQ(menu->calls, (Calls{"SetMusic(true)", "SetMusic(false)"}));
  music->SetIsOn(true);
  EXPECT_TRUE(mark->enabled());
}
