/*
 * Hand-made window events go through FeedInput into the input system's devices, and one world step
 * then turns them into the keys, pointer, touches, axes and text that the checks read. A frame's
 * events all go in before its step, so pressed and released this frame refer to the latest Frame
 * call. Tests with several frames build on what the earlier ones left held.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopInputFeed.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

constexpr int kHeight = 720;

// A world whose input system is fed window events and then steps one frame.
class InputFeed : public ::testing::Test {
 protected:
  World world;
  // Declared after world because it is initialised from it; members are built in the order they
  // are declared.
  InputSystem& input = world.GetSystem<InputSystem>();
  void Frame(std::initializer_list<DesktopEvent> events) {
    for (const DesktopEvent& e : events) FeedInput(e, input.devices(), kHeight);
    world.Step(1.0f / 60.0f);
  }
  // Fields other than the type and key keep their defaults; tests set the ones they need on the
  // returned event.
  static DesktopEvent Event(DesktopEvent::Type type, std::string key = {}) {
    DesktopEvent e;
    e.type = type;
    e.key = std::move(key);
    return e;
  }
};

TEST_F(InputFeed, KeysMouseButtonsAndPadButtonsBecomeKeys) {
  using T = DesktopEvent::Type;
  Frame({Event(T::KeyDown, "W"), Event(T::MouseButtonDown, "Mouse1"), Event(T::GamepadButtonDown, "GamepadA"),
         Event(T::KeyDown, "Escape")});
  EXPECT_TRUE(input.GetKeyDown("W"));
  EXPECT_TRUE(input.GetKey("Mouse1"));
  EXPECT_TRUE(input.GetKey("GamepadA"));
  EXPECT_TRUE(input.GetKeyDown("Escape")) << "the back key";
  DesktopEvent repeat = Event(T::KeyDown, "W");
  repeat.repeat = true;
  // W is never released, so it stays held through the second frame while its fresh press belongs
  // to the first alone.
  Frame({repeat, Event(T::KeyUp, "Escape")});
  EXPECT_TRUE(input.GetKey("W"));
  EXPECT_FALSE(input.GetKeyDown("W")) << "auto-repeat is not a new press";
  EXPECT_TRUE(input.GetKeyUp("Escape"));
}

TEST_F(InputFeed, PointerPositionsCountFromTheBottom) {
  DesktopEvent move = Event(DesktopEvent::Type::MouseMove);
  move.x = 100;
  move.y = 20;  // near the top of the window
  move.dx = 4;
  move.dy = 3;  // moved down the window
  Frame({move});
  EXPECT_FLOAT_EQ(input.mousePosition().x, 100);
  // Window events count y from the top and the input system from the bottom: 720 - 20 = 700.
  EXPECT_FLOAT_EQ(input.mousePosition().y, kHeight - 20);
  EXPECT_FLOAT_EQ(input.mouseDelta().y, -3) << "down the window is down the screen";
  DesktopEvent finger = Event(DesktopEvent::Type::TouchDown);
  // For a touch the device number comes out as the finger id, and its y is turned over like the
  // mouse's: 720 - 700 = 20.
  finger.device = 4;
  finger.x = 50;
  finger.y = 700;
  Frame({finger});
  // Fatal, because the next checks index the first touch.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].fingerId, 4);
  EXPECT_FLOAT_EQ(input.touches()[0].position.y, 20);
}

TEST_F(InputFeed, PadAxesTextAndFocusLoss) {
  using T = DesktopEvent::Type;
  DesktopEvent axis = Event(T::GamepadAxis, "GamepadLeftY");
  axis.value = 0.75f;
  DesktopEvent text = Event(T::TextInput);
  text.text = "ok";
  Frame({axis, text, Event(T::KeyDown, "Space")});
  EXPECT_FLOAT_EQ(input.GamepadAxisValue("GamepadLeftY"), 0.75f);
  EXPECT_EQ(input.inputString(), "ok");
  // Alt-tab away with Space held: it must not stay stuck down.
  Frame({Event(T::FocusLost)});
  EXPECT_FALSE(input.GetKey("Space"));
  // No KeyUp was sent: losing focus itself releases the key, and the game sees an ordinary
  // release.
  EXPECT_TRUE(input.GetKeyUp("Space"));
  Frame({Event(T::GamepadDisconnected)});
  // No axis event ever brought the stick back from 0.75, yet once the pad is gone it must read 0.
  EXPECT_FLOAT_EQ(input.GamepadAxisValue("GamepadLeftY"), 0.0f);
}

TEST_F(InputFeed, KeysWithoutANameAreLeftOutQuietly) {
  LogCapture log;
  Frame({Event(DesktopEvent::Type::KeyDown, "Unknown"), Event(DesktopEvent::Type::KeyUp, "Unknown")});
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_FALSE(input.anyKey());
}

}  // namespace
}  // namespace engine
