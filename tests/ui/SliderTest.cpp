// Sliders keep their value inside the range (rounded with whole numbers), tell listeners only of
// real changes, and follow the finger when dragged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UITestScene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace engine;

// Tests the slider's value rules with a table of cases and its dragging with a scripted finger.
// Each case sets up the range on a new slider, runs one action, then compares the final value and
// the list of values the listener heard. The drag test reads value, fill and handle after each
// frame, since touches take effect only when the world steps.
TEST(Sliders, ValuesStayInTheRangeAndOnlyChangesAreHeard) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    std::function<void(Slider&)> act;
    float value;
    std::vector<float> heard;
  };
  const std::vector<Case> cases = {
      {"above the maximum", 0, 1, false, [](Slider& s) { s.SetValue(5); }, 1, {1}},
      {"below the minimum, already there", 0, 1, false, [](Slider& s) { s.SetValue(-1); }, 0, {}},
      {"whole numbers round", 0, 10, true, [](Slider& s) { s.SetValue(2.6f); }, 3, {3}},
      {"the same value twice is one change", 0, 1, false,
       [](Slider& s) {
         s.SetValue(0.5f);
         s.SetValue(0.5f);
       },
       0.5f, {0.5f}},
      {"a shrinking maximum pulls the value down", 0, 100, false,
       [](Slider& s) {
         // 80 is set silently, so the only value heard is the 50 that the new maximum forces.
         s.SetValueWithoutNotify(80);
         s.SetMaxValue(50);
       },
       50, {50}},
      {"health bar: maximum first, then the value", 0, 1, false,
       [](Slider& s) {
         // The order matters: setting 250 first would clamp it to the old maximum of 1. Raising
         // the maximum leaves the value at 0, so it is not heard.
         s.SetMaxValue(300);
         s.SetValue(250);
       },
       250, {250}},
      {"a reversed range is read the right way round", 10, 0, false, [](Slider& s) { s.SetValue(20); }, 10, {10}},
      {"not-a-number is ignored", 0, 1, false,
       [](Slider& s) {
         // A known value first, to show that the bad one neither replaces it nor reaches the
         // listener.
         s.SetValue(0.3f);
         s.SetValue(std::nanf(""));
       },
       0.3f, {0.3f}},
      {"switching to whole numbers rounds the value", 0, 10, false,
       [](Slider& s) {
         s.SetValueWithoutNotify(2.4f);
         s.SetWholeNumbers(true);
       },
       2, {2}},
      {"without notification", 0, 1, false, [](Slider& s) { s.SetValueWithoutNotify(0.7f); }, 0.7f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Hud hud;
    auto* s = hud.MakeControl<Slider>(hud.MakeCanvas(), "Slider", {0, 0}, {200, 20});
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    std::vector<float> heard;
    // Added after the range is set, so changes made by the setup are not counted.
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    c.act(*s);
    EXPECT_FLOAT_EQ(s->value(), c.value);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(Sliders, DraggingSetsTheValueAlongTheBarAndMovesFillAndHandle) {
  test::Hud hud;
  GameObject* canvas = hud.MakeCanvas();
  // 200 pixels wide, from x = 300 to x = 500.
  auto* s = hud.MakeControl<Slider>(canvas, "Throttle", {0, 0}, {200, 20});
  GameObject* fill = hud.MakeBox(s->gameObject(), "Fill", {0, 0}, {0, 0});
  GameObject* handle = hud.MakeBox(s->gameObject(), "Handle", {0, 0}, {10, 20});
  s->fillRect = fill->GetComponent<RectTransform>();
  s->handleRect = handle->GetComponent<RectTransform>();
  s->SetMaxValue(100);
  hud.Step();

  // 350 is 50 pixels into the 200-pixel bar, a quarter of the way, so the value is 25 of 100.
  int f = hud.in.TouchBegin({350, 300});
  hud.Step();
  EXPECT_FLOAT_EQ(s->value(), 25);
  hud.in.TouchMove(f, {450, 290});  // off the bar's height still drags along it
  hud.Step();
  EXPECT_FLOAT_EQ(s->value(), 75);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.75f);
  // The fill runs from the bar's left edge at 300 to the finger at 450 and takes the bar's full
  // height.
  EXPECT_EQ(fill->GetComponent<RectTransform>()->ScreenRect(), (UIRect{300, 290, 150, 20}));
  EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->ScreenRect().center().x, 450);
  // Past the right end at 500, so the value stops at the maximum.
  hud.in.TouchMove(f, {900, 300});
  hud.Step();
  EXPECT_FLOAT_EQ(s->value(), 100);
  hud.in.TouchEnd(f);
  hud.Step();

  s->interactable = false;
  // A tap on the left end would set 0 if the slider still took input.
  hud.Tap({300, 300});
  EXPECT_FLOAT_EQ(s->value(), 100);
}
