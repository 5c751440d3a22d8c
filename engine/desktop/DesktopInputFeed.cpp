/*
 * Translates each window event into a call on the input devices. FeedInput keeps no state:
 * positions are flipped to a bottom-left origin, while events that carry no input fall through to
 * nothing.
 */
#include "engine/desktop/DesktopInputFeed.h"

#include "engine/input/InputDevices.h"

namespace engine {

void FeedInput(const DesktopEvent& e, InputDevices& devices, int windowHeight) {
  using T = DesktopEvent::Type;
  // With a window 720 pixels high, y = 700 near the bottom edge becomes 20.
  const auto screen = [&](float x, float y) { return Vector2{x, static_cast<float>(windowHeight) - y}; };
  switch (e.type) {
    case T::KeyDown:
    case T::MouseButtonDown:
    case T::GamepadButtonDown:
      // Keys the game has no name for stay out (the input module would complain about each press).
      if (e.key != "Unknown" && !e.repeat) devices.KeyDown(e.key);
      break;
    case T::KeyUp:
    case T::MouseButtonUp:
    case T::GamepadButtonUp:
      if (e.key != "Unknown") devices.KeyUp(e.key);
      break;
    case T::MouseMove:
      // The movement's vertical part is negated to agree with the flipped position; the wheel's is
      // passed on unchanged.
      devices.MouseMove(screen(e.x, e.y), {e.dx, -e.dy});
      break;
    case T::MouseWheel:
      devices.MouseWheel({e.dx, e.dy});
      break;
    case T::GamepadAxis:
      devices.GamepadAxis(e.key, e.value);
      break;
    case T::GamepadDisconnected:
      devices.GamepadDisconnected();
      break;
    case T::TouchDown:
      devices.TouchDown(e.device, screen(e.x, e.y));
      break;
    case T::TouchMove:
      devices.TouchMove(e.device, screen(e.x, e.y));
      break;
    case T::TouchUp:
      devices.TouchUp(e.device, screen(e.x, e.y));
      break;
    case T::TextInput:
      devices.Text(e.text);
      break;
    case T::FocusLost:
      // Releases that happen while another window has the focus may never arrive here, which would
      // leave keys stuck down.
      devices.ReleaseAll();
      break;
    case T::GamepadConnected:
    case T::FocusGained:
    case T::Resized:
    case T::Quit:
      break;
  }
}

}  // namespace engine
