/*
 * Puts hand-made SDL events into SDL's queue and checks the list that one call to EventPump::Poll
 * makes of them. A test fills an SDL_Event, pushes it, changes a few fields and pushes again, then
 * polls and compares by index, so the checks rely on events coming out in the order they went in.
 * The queue belongs to the process and not to the fixture, which is why it is emptied before a
 * test body runs. The size of the result is asserted before it is indexed, since reading past its
 * end would be undefined.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/desktop/EventPump.h"

namespace engine {
namespace {

// SDL events pushed by hand go through the same queue as real ones.
class Events : public ::testing::Test {
 protected:
  EventPump pump;
  void SetUp() override { pump.Poll(); }  // drop whatever the system queued at start
  // SDL copies the event into its queue, so a caller may change the same variable and push it
  // again. A result of 1 means queued; 0 means an event filter dropped it and a negative value is
  // an error. A failed ASSERT here leaves this function but not the test, which goes on to its
  // size check.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Fills in the physical key and leaves the layout-dependent keysym.sym at zero, so the name
  // expected from Poll has to come from the scancode.
  static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
};

// Checks the name table directly first, then the path through the queue, which must give the same
// name for W.
TEST_F(Events, KeysGetTheBindingNames) {
  // SDL numbers its digit keys 1 to 9 and then 0, in the top row and on the keypad alike. An
  // offset from the 1 key alone would misname 0, so both zeros are listed. The last entry is a key
  // without a binding name, which must give a fixed word and not an empty string.
  const struct {
    SDL_Scancode code;
    const char* name;
  } cases[] = {{SDL_SCANCODE_W, "W"},          {SDL_SCANCODE_A, "A"},           {SDL_SCANCODE_Z, "Z"},
               {SDL_SCANCODE_1, "Alpha1"},     {SDL_SCANCODE_0, "Alpha0"},      {SDL_SCANCODE_KP_0, "Keypad0"},
               {SDL_SCANCODE_KP_7, "Keypad7"}, {SDL_SCANCODE_F12, "F12"},       {SDL_SCANCODE_ESCAPE, "Escape"},
               {SDL_SCANCODE_SPACE, "Space"},  {SDL_SCANCODE_UP, "UpArrow"},    {SDL_SCANCODE_LSHIFT, "LeftShift"},
               {SDL_SCANCODE_RCTRL, "RightControl"}, {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_APPLICATION, "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(EventPump::KeyName(c.code), c.name);

  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  // A held key reaches the program as further key-down events with the repeat flag set. The pump
  // passes them on marked, and leaves it to the reader of the events to skip them.
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W, true));
  Push(Key(SDL_KEYUP, SDL_SCANCODE_W));
  const auto events = pump.Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, DesktopEvent::Type::KeyDown);
  EXPECT_EQ(events[0].key, "W");
  EXPECT_FALSE(events[0].repeat);
  EXPECT_TRUE(events[1].repeat);
  EXPECT_EQ(events[2].type, DesktopEvent::Type::KeyUp);
}

// SDL counts left 1, middle 2, right 3, while the binding names count left 0, right 1, middle 2.
// Subtracting one would swap the last two: right is 3 in SDL and must come out as Mouse1.
TEST_F(Events, MouseButtonsMotionAndWheel) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 120;
  down.button.y = 45;
  Push(down);
  down.type = SDL_MOUSEBUTTONUP;
  down.button.button = SDL_BUTTON_RIGHT;
  Push(down);
  down.button.button = SDL_BUTTON_MIDDLE;
  Push(down);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 130;
  move.motion.y = 40;
  // Relative motion is passed through with its sign, in SDL's direction where y grows downwards:
  // -5 stays -5.
  move.motion.xrel = 10;
  move.motion.yrel = -5;
  Push(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole-number wheel.y stays 0, so the expected -1 can only come from preciseY, negated
  // because the direction is flipped.
  wheel.wheel.preciseY = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);
  const auto e = pump.Poll();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].key, "Mouse0");
  EXPECT_EQ(e[0].type, DesktopEvent::Type::MouseButtonDown);
  EXPECT_EQ(e[0].x, 120);
  EXPECT_EQ(e[0].y, 45);
  EXPECT_EQ(e[1].key, "Mouse1");
  EXPECT_EQ(e[1].type, DesktopEvent::Type::MouseButtonUp);
  EXPECT_EQ(e[2].key, "Mouse2");
  EXPECT_EQ(e[3].type, DesktopEvent::Type::MouseMove);
  EXPECT_EQ(e[3].dx, 10);
  EXPECT_EQ(e[3].dy, -5);
  EXPECT_EQ(e[4].type, DesktopEvent::Type::MouseWheel);
  EXPECT_EQ(e[4].dy, -1) << "a flipped wheel is turned back to the usual direction";
}

// Axis values come as -32768 to 32767 and leave as fractions, with the vertical stick axis negated
// so that up is positive. Both ends must reach 1 to within float rounding: 32767 / 32768 is
// 0.99997, which EXPECT_FLOAT_EQ would refuse. The half-way value has a looser limit, as 16384
// gives 0.5 or 0.500015 depending on the divisor.
TEST_F(Events, GamepadAxesPointUpAndButtonsAreNamed) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -32768;  // stick pushed fully up
  Push(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  axis.caxis.value = 16384;
  Push(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  Push(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(button);
  button.type = SDL_CONTROLLERBUTTONUP;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  Push(button);
  const auto e = pump.Poll();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].key, "GamepadLeftY");
  EXPECT_FLOAT_EQ(e[0].value, 1.0f);
  EXPECT_EQ(e[0].device, 3);
  EXPECT_EQ(e[1].key, "GamepadRightX");
  EXPECT_NEAR(e[1].value, 0.5f, 1e-3);
  EXPECT_EQ(e[2].key, "GamepadRightTrigger");
  EXPECT_FLOAT_EQ(e[2].value, 1.0f);
  EXPECT_EQ(e[3].key, "GamepadA");
  EXPECT_EQ(e[3].type, DesktopEvent::Type::GamepadButtonDown);
  EXPECT_EQ(e[4].key, "GamepadRightShoulder");
  EXPECT_EQ(e[4].type, DesktopEvent::Type::GamepadButtonUp);
}

TEST_F(Events, TextAndTouchesButNotTheMouseMadeUpFromTouches) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text sits in a fixed array inside the event, so the copy is bounded and ends with a zero.
  // The two bytes are one letter in UTF-8 and must arrive unchanged.
  SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
  Push(text);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  SDL_Event fake{};
  fake.type = SDL_MOUSEBUTTONDOWN;
  // SDL can send a mouse event for a touch as well, marked with this device id. Passing it on
  // would count one tap twice, so four events go in here and three come out.
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  Push(fake);
  finger.type = SDL_FINGERUP;
  Push(finger);
  const auto e = pump.Poll();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].type, DesktopEvent::Type::TextInput);
  EXPECT_EQ(e[0].text, "\xC3\xA9");
  EXPECT_EQ(e[1].type, DesktopEvent::Type::TouchDown);
  EXPECT_EQ(e[1].device, 7);
  EXPECT_EQ(e[2].type, DesktopEvent::Type::TouchUp);
}

TEST_F(Events, FocusResizeAndQuit) {
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(w);
  w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(w);
  // For this event data1 is the new width and data2 the new height. They stay set for the move
  // event below, which must still give nothing.
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  w.window.data1 = 800;
  w.window.data2 = 600;
  Push(w);
  w.window.event = SDL_WINDOWEVENT_MOVED;  // of no interest: dropped
  Push(w);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const auto e = pump.Poll();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].type, DesktopEvent::Type::FocusLost);
  EXPECT_EQ(e[1].type, DesktopEvent::Type::FocusGained);
  EXPECT_EQ(e[2].type, DesktopEvent::Type::Resized);
  EXPECT_EQ(e[2].width, 800);
  EXPECT_EQ(e[2].height, 600);
  EXPECT_EQ(e[3].type, DesktopEvent::Type::Quit);
  // One Poll takes everything that was waiting, and nothing is handed out a second time.
  EXPECT_TRUE(pump.Poll().empty());
}

}  // namespace
}  // namespace engine
