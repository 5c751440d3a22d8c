// The keys working the UI: a focus that moves by direction and in reading order, skips what is
// covered or cannot be used, comes back to where it was when a dialog closes, presses with Enter
// and lets the back key press the frontmost cancel button.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UINavigation.h"

using namespace engine;

namespace {

// Drives UINavigation with scripted keys and reads back two things: which control holds the focus,
// through Focused, and which buttons fired, through pressed. SetUp builds a fresh menu for each
// test, and each Key call runs two frames, so the expectations after it see a finished press.
// Tests that need something in front of the menu call OpenDialog, whose button closes the dialog
// again by deactivating it.
class Navigation : public ::testing::Test {
 protected:
  // A menu column (Top, Middle, Bottom) with a Side button right of Middle.
  void SetUp() override {
    canvas = hud.MakeCanvas();
    top = hud.MakeControl<Button>(canvas, "Top", {0, 100}, {200, 60});
    middle = hud.MakeControl<Button>(canvas, "Middle", {0, 0}, {200, 60});
    bottom = hud.MakeControl<Button>(canvas, "Bottom", {0, -100}, {200, 60});
    side = hud.MakeControl<Button>(canvas, "Side", {250, 0}, {120, 60});
    // The listener notes the object's name, so a test can compare both the order and the number of
    // presses. The loop variable b is captured by value because the listener runs long after the
    // loop.
    for (Button* b : {top, middle, bottom, side}) b->onClick.AddListener([this, b] { pressed.push_back(b->gameObject()->name); });
    hud.Step();
  }
  // The key is down for one frame and up for the next, so calling this twice with the same key
  // makes two separate presses. Keys pressed directly through hud.in stay held meanwhile.
  void Key(const char* key) {
    hud.in.PressKey(key);
    hud.Step();
    hud.in.ReleaseKey(key);
    hud.Step();
  }
  // No focus reads as an empty string, so tests can compare names without a null check.
  std::string Focused() {
    Selectable* s = hud.world.GetSystem<UINavigation>().focused();
    return s ? s->gameObject()->name : "";
  }
  // A full-screen dialog over the menu with one button, optionally a cancel one.
  Button* OpenDialog(bool cancel) {
    GameObject* backdrop = hud.MakeBox(canvas, "Dialog", {0, 0}, {800, 600});
    test::AddImage(backdrop);
    Button* ok = hud.MakeControl<Button>(backdrop, "Ok", {0, -200}, {200, 60});
    ok->cancel = cancel;
    // backdrop is captured by value because the button is pressed after OpenDialog has returned.
    ok->onClick.AddListener([this, backdrop] {
      pressed.push_back("Ok");
      backdrop->SetActive(false);
    });
    hud.Step();
    return ok;
  }

  test::Hud hud;
  GameObject* canvas = nullptr;
  Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *side = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(Navigation, TheFirstKeyShowsTheFocusThenArrowsMoveIt) {
  EXPECT_EQ(Focused(), "");
  Key("DownArrow");
  EXPECT_EQ(Focused(), "Top") << "the first key only shows where the focus is";
  EXPECT_TRUE(hud.world.GetSystem<UINavigation>().Outline().has_value());
  Key("DownArrow");
  EXPECT_EQ(Focused(), "Middle");
  Key("RightArrow");
  EXPECT_EQ(Focused(), "Side");
  Key("RightArrow");
  EXPECT_EQ(Focused(), "Side") << "nothing further right";
  Key("LeftArrow");
  Key("DownArrow");
  EXPECT_EQ(Focused(), "Bottom");
  Key("Return");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Bottom"}));
}

TEST_F(Navigation, TabWalksTheReadingOrderAndWraps) {
  Key("Tab");
  std::vector<std::string> seen;
  // The focus is noted before each Tab: five notes cover the four buttons and the wrap to Top, and
  // the fifth Tab leaves the focus on Middle.
  for (int i = 0; i < 5; ++i) {
    seen.push_back(Focused());
    Key("Tab");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Top", "Middle", "Side", "Bottom", "Top"}));
  ASSERT_EQ(Focused(), "Middle");
  // Shift is held across both Tabs, so the focus goes from Middle to Top and then wraps to Bottom.
  hud.in.PressKey("LeftShift");
  Key("Tab");
  Key("Tab");
  EXPECT_EQ(Focused(), "Bottom") << "backwards, wrapping past the first";
}

TEST_F(Navigation, ControlsThatCannotBeUsedTakeNoFocus) {
  // Two different ways to drop out: Middle cannot be used at all, Side only refuses key focus. The
  // first Tab shows Top, the second passes over both.
  middle->interactable = false;
  side->navigation = false;
  Key("Tab");
  Key("Tab");
  EXPECT_EQ(Focused(), "Bottom");
  Key("Tab");
  EXPECT_EQ(Focused(), "Top");
}

TEST_F(Navigation, ADialogTakesTheKeysAndTheFocusComesBack) {
  Key("Tab");
  Key("Tab");
  ASSERT_EQ(Focused(), "Middle");
  OpenDialog(/*cancel=*/true);
  hud.Step();
  EXPECT_EQ(Focused(), "Ok") << "the menu behind the dialog cannot be reached";
  Key("UpArrow");
  EXPECT_EQ(Focused(), "Ok");
  Key("Escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Ok"})) << "the back key pressed the dialog's cancel button";
  hud.Step();
  EXPECT_EQ(Focused(), "Middle") << "back where it was before the dialog";
}

TEST_F(Navigation, TheBackKeyPressesOnlyTheFrontmostCancelButton) {
  // Top would answer Escape if it were uncovered; the dialog's own button is no cancel button, so
  // nothing is pressed.
  top->cancel = true;
  OpenDialog(/*cancel=*/false);
  Key("Escape");
  EXPECT_TRUE(pressed.empty()) << "the menu's cancel button is behind the dialog";
  EXPECT_FALSE(hud.world.GetSystem<UINavigation>().cancelUsed());
}

TEST_F(Navigation, GamepadBLeavesTheGamesOwnControlsToEscapeAndStart) {
  // A pause button on the HUD: no focus for the keys, but a cancel button.
  side->navigation = false;
  side->cancel = true;
  Key("GamepadB");
  EXPECT_TRUE(pressed.empty()) << "B fires in play";
  Key("GamepadStart");
  Key("Escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Side", "Side"}));
}

TEST_F(Navigation, AFocusedSliderTakesLeftAndRight) {
  auto* volume = hud.MakeControl<Slider>(canvas, "Volume", {0, -200}, {200, 30});
  volume->SetValue(0.5f);
  hud.Step();
  hud.world.GetSystem<UINavigation>().Focus(volume);
  // One press moves the value by 0.1: 0.5 becomes 0.6, and two presses back give 0.4.
  Key("RightArrow");
  EXPECT_NEAR(volume->value(), 0.6f, 1e-5f);
  Key("LeftArrow");
  Key("LeftArrow");
  EXPECT_NEAR(volume->value(), 0.4f, 1e-5f);
  // The slider does not take up and down, so this moves the focus to Bottom, the button above it.
  Key("UpArrow");
  EXPECT_EQ(Focused(), "Bottom");
}

TEST_F(Navigation, AMousePressHidesTheOutlineUntilTheNextKey) {
  Key("Tab");
  ASSERT_TRUE(hud.world.GetSystem<UINavigation>().Outline().has_value());
  hud.Tap({400, 300});
  hud.in.MouseDown();
  hud.Step();
  hud.in.MouseUp();
  hud.Step();
  EXPECT_FALSE(hud.world.GetSystem<UINavigation>().Outline().has_value());
  Key("Tab");
  EXPECT_EQ(Focused(), "Top") << "the first key after the mouse shows the focus again, unmoved";
}

}  // namespace
