// Desktop backend: SDL2 events, keyboard and mouse, game controllers.
#include "engine/desktop/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// The views point at string literals, so names handed out from this table stay valid for the whole
// run. KeyName consults it last, for keys outside the contiguous ranges.
const std::unordered_map<int, std::string_view>& NamedKeys() {
  static const std::unordered_map<int, std::string_view> names = {
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_RSHIFT, "RightShift"},
      {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_RCTRL, "RightControl"},
      {SDL_SCANCODE_LALT, "LeftAlt"},
      {SDL_SCANCODE_RALT, "RightAlt"},
      {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_DOWN, "DownArrow"},
      {SDL_SCANCODE_LEFT, "LeftArrow"},
      {SDL_SCANCODE_RIGHT, "RightArrow"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_PAGEDOWN, "PageDown"},
      {SDL_SCANCODE_MINUS, "Minus"},
      {SDL_SCANCODE_EQUALS, "Equals"},
      {SDL_SCANCODE_COMMA, "Comma"},
      {SDL_SCANCODE_PERIOD, "Period"},
      {SDL_SCANCODE_SLASH, "Slash"},
      {SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {SDL_SCANCODE_APOSTROPHE, "Quote"},
      {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
      {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
      {SDL_SCANCODE_BACKSLASH, "Backslash"},
      {SDL_SCANCODE_GRAVE, "BackQuote"},
      {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
      {SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
      {SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
      {SDL_SCANCODE_KP_MULTIPLY, "KeypadMultiply"},
      {SDL_SCANCODE_KP_DIVIDE, "KeypadDivide"},
      {SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
  };
  return names;
}

// Names of the ranges SDL numbers contiguously, built once.
struct RangeNames {
  // These arrays own the text that KeyName returns as views, so the object has to outlive every
  // caller; KeyName keeps it in a function static.
  std::array<std::string, 26> letters;
  // Indexed by the digit itself, not by SDL's order: digits[0] is "Alpha0" and keypad[7] is
  // "Keypad7".
  std::array<std::string, 10> digits, keypad;
  std::array<std::string, 12> functionKeys;
  RangeNames() {
    for (int i = 0; i < 26; ++i) letters[i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) digits[i] = "Alpha" + std::to_string(i), keypad[i] = "Keypad" + std::to_string(i);
    // Index 0 holds "F1", so the offset from SDL_SCANCODE_F1 can be used directly.
    for (int i = 0; i < 12; ++i) functionKeys[i] = "F" + std::to_string(i + 1);
  }
};

// Returns literals, so the view never dangles. Buttons without a case of their own share the
// default name.
std::string_view GamepadButtonName(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "GamepadA";
    case SDL_CONTROLLER_BUTTON_B: return "GamepadB";
    case SDL_CONTROLLER_BUTTON_X: return "GamepadX";
    case SDL_CONTROLLER_BUTTON_Y: return "GamepadY";
    case SDL_CONTROLLER_BUTTON_BACK: return "GamepadBack";
    case SDL_CONTROLLER_BUTTON_START: return "GamepadStart";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "GamepadGuide";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "GamepadLeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "GamepadRightStick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "GamepadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "GamepadRightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "GamepadDpadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "GamepadDpadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "GamepadDpadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "GamepadDpadRight";
    default: return "GamepadUnknown";
  }
}

std::string_view GamepadAxisName(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "GamepadLeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "GamepadLeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "GamepadRightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "GamepadRightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "GamepadLeftTrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "GamepadRightTrigger";
    default: return "GamepadUnknownAxis";
  }
}

// Returns an owning string, unlike the gamepad lookups, because the default case builds its text
// at run time.
std::string MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Mouse0";
    // SDL numbers left, middle, right as 1, 2, 3, while these names put right before middle, so
    // the two cannot be derived by subtracting one.
    case SDL_BUTTON_RIGHT: return "Mouse1";
    case SDL_BUTTON_MIDDLE: return "Mouse2";
    // Extra buttons do follow the number minus one: SDL_BUTTON_X1 is 4 and becomes "Mouse3".
    default: return "Mouse" + std::to_string(button - 1);
  }
}

}  // namespace

struct EventPump::Impl {
  // Owns the open handles. The key is the joystick instance id, which stays with a pad while it is
  // plugged in; device indices shift as pads come and go.
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
  // Remembers whether the controller subsystem started, so that the destructor only quits what was
  // started.
  bool gamepadSubsystem = false;

  // Opens the pad at a device index and records it by instance id. With a null `out` the pad is
  // opened without an event, which is how the constructor takes in pads that are already present.
  void Open(int deviceIndex, std::vector<DesktopEvent>* out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // Later button, axis and removal events carry this instance id, not the device index, so it
    // has to be the map key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers.count(id)) {
      // Opening a pad again gives the same handle with a higher reference count; this close drops
      // only the extra reference, and the stored handle stays usable.
      SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
      return;
    }
    controllers[id] = pad;
    if (out) {
      DesktopEvent e;
      e.type = DesktopEvent::Type::GamepadConnected;
      e.device = id;
      // SDL may have no name for the pad and return null, hence the fallback text.
      e.key = SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "Gamepad";
      out->push_back(e);
    }
  }
};

EventPump::EventPump() : impl_(std::make_unique<Impl>()) {
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  // SDL returns 0 on success. If controllers cannot start, the pump still runs and simply opens no
  // pads here.
  impl_->gamepadSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (impl_->gamepadSubsystem)
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->Open(i, nullptr);
}

// Pads are closed first because their handles belong to the controller subsystem, which is shut
// down next. SDL counts subsystem starts, so each quit gives up only this object's own hold.
EventPump::~EventPump() {
  for (auto& [id, pad] : impl_->controllers) SDL_GameControllerClose(pad);
  if (impl_->gamepadSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int EventPump::ConnectedGamepads() const { return static_cast<int>(impl_->controllers.size()); }

// Tries the contiguous ranges first, then the table of single keys. Whichever answers, the view
// refers to static storage, so callers may keep it.
std::string_view EventPump::KeyName(int sdlScancode) {
  static const RangeNames ranges;
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) return ranges.letters[sdlScancode - SDL_SCANCODE_A];
  // SDL orders the number row 1..9, 0.
  if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_9) return ranges.digits[sdlScancode - SDL_SCANCODE_1 + 1];
  // Zero comes after nine in SDL's numbering, so it needs its own test to reach index 0.
  if (sdlScancode == SDL_SCANCODE_0) return ranges.digits[0];
  // The keypad has the same 1..9, 0 order. SDL_SCANCODE_KP_5 is four past KP_1, and adding one
  // gives keypad[5], "Keypad5".
  if (sdlScancode >= SDL_SCANCODE_KP_1 && sdlScancode <= SDL_SCANCODE_KP_9) return ranges.keypad[sdlScancode - SDL_SCANCODE_KP_1 + 1];
  if (sdlScancode == SDL_SCANCODE_KP_0) return ranges.keypad[0];
  if (sdlScancode >= SDL_SCANCODE_F1 && sdlScancode <= SDL_SCANCODE_F12) return ranges.functionKeys[sdlScancode - SDL_SCANCODE_F1];
  const auto& named = NamedKeys();
  const auto it = named.find(sdlScancode);
  return it != named.end() ? it->second : "Unknown";
}

// Empties SDL's queue in one call. In the switch, `break` leads to the push at the bottom of the
// loop, while `continue` goes straight to the next SDL event and adds nothing there; a new case
// must pick the right one.
std::vector<DesktopEvent> EventPump::Poll() {
  std::vector<DesktopEvent> out;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // A fresh record for each SDL event, so fields a case does not set keep their defaults instead
    // of values from the previous event.
    DesktopEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = DesktopEvent::Type::Quit;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        e.type = ev.type == SDL_KEYDOWN ? DesktopEvent::Type::KeyDown : DesktopEvent::Type::KeyUp;
        e.key = KeyName(ev.key.keysym.scancode);
        e.repeat = ev.key.repeat != 0;
        break;
      case SDL_TEXTINPUT:
        e.type = DesktopEvent::Type::TextInput;
        e.text = ev.text.text;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The finger behind such a click is reported by the SDL_FINGER cases below.
        if (ev.button.which == SDL_TOUCH_MOUSEID) continue;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? DesktopEvent::Type::MouseButtonDown : DesktopEvent::Type::MouseButtonUp;
        e.key = MouseButtonName(ev.button.button);
        e.x = static_cast<float>(ev.button.x);
        e.y = static_cast<float>(ev.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) continue;
        e.type = DesktopEvent::Type::MouseMove;
        e.x = static_cast<float>(ev.motion.x);
        e.y = static_cast<float>(ev.motion.y);
        e.dx = static_cast<float>(ev.motion.xrel);
        e.dy = static_cast<float>(ev.motion.yrel);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) continue;
        e.type = DesktopEvent::Type::MouseWheel;
        // With a flipped ("natural") direction SDL reports the opposite sign; multiplying by -1
        // undoes that, so a flipped preciseY of -1 comes out as 1.
        const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.dx = ev.wheel.preciseX * flip;
        e.dy = ev.wheel.preciseY * flip;
        int mx = 0, my = 0;
        // The position is asked for separately and is where SDL last saw the mouse, which can be
        // later than the moment the wheel turned.
        SDL_GetMouseState(&mx, &my);
        e.x = static_cast<float>(mx);
        e.y = static_cast<float>(my);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        e.type = ev.type == SDL_FINGERDOWN ? DesktopEvent::Type::TouchDown
                 : ev.type == SDL_FINGERUP ? DesktopEvent::Type::TouchUp
                                           : DesktopEvent::Type::TouchMove;
        // SDL gives 0..1 of the window; the game counts pixels.
        int w = 1, h = 1;
        // The size of 1 by 1 remains if the window no longer exists, which leaves the fractions
        // unscaled. In a window 1280 wide, an x of 0.25 becomes 320, the same units as the mouse
        // positions.
        if (SDL_Window* window = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
        e.device = static_cast<int>(ev.tfinger.fingerId);
        e.x = ev.tfinger.x * static_cast<float>(w);
        e.y = ev.tfinger.y * static_cast<float>(h);
        e.dx = ev.tfinger.dx * static_cast<float>(w);
        e.dy = ev.tfinger.dy * static_cast<float>(h);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, whereas in the removal event it is an instance
        // id. Open pushes its own event when the pad is new, hence the `continue`.
        impl_->Open(ev.cdevice.which, &out);
        continue;
      case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = impl_->controllers.find(ev.cdevice.which);
        // Ids that were never opened, or are already closed, produce no event.
        if (it == impl_->controllers.end()) continue;
        // Close before erasing: the map entry holds the handle, and `it` is invalid after the
        // erase.
        SDL_GameControllerClose(it->second);
        impl_->controllers.erase(it);
        e.type = DesktopEvent::Type::GamepadDisconnected;
        e.device = ev.cdevice.which;
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? DesktopEvent::Type::GamepadButtonDown : DesktopEvent::Type::GamepadButtonUp;
        e.key = GamepadButtonName(ev.cbutton.button);
        // The same instance id that GamepadConnected reported, so callers can match input to a
        // pad.
        e.device = ev.cbutton.which;
        break;
      case SDL_CONTROLLERAXISMOTION: {
        e.type = DesktopEvent::Type::GamepadAxis;
        e.key = GamepadAxisName(ev.caxis.axis);
        e.device = ev.caxis.which;
        // SDL's range is -32768..32767, so the lowest value would give slightly less than -1
        // without the clamp. Triggers run from 0 and therefore give 0..1.
        const float v = std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f);
        // SDL's stick Y grows downwards; the game's "up" is positive.
        const bool yAxis = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || ev.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
        // A stick pushed fully up reads about -32767 and is reported as 1. Triggers and the X axes
        // keep their sign.
        e.value = yAxis ? -v : v;
        break;
      }
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) e.type = DesktopEvent::Type::FocusGained;
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) e.type = DesktopEvent::Type::FocusLost;
        else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          e.type = DesktopEvent::Type::Resized;
          int w = ev.window.data1, h = ev.window.data2;
          // The event's own numbers are in window units; on a high-DPI display the drawable can
          // have more pixels. They serve only as a fallback when the window cannot be found.
          if (SDL_Window* window = SDL_GetWindowFromID(ev.window.windowID)) SDL_GL_GetDrawableSize(window, &w, &h);
          e.width = w;
          e.height = h;
        } else {
          // Other window events, such as moves, have no record type here and must not be pushed as
          // an empty one.
          continue;
        }
        break;
      default:
        continue;
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace engine
