#pragma once
// Everything one frame's game code can read through Input, as the input system worked it out at
// the start of the frame: keys (keyboard, mouse and pad buttons), the smoothed state of every
// axis binding, named buttons, virtual sources, pad axes, the pointer, touches and typed text.
// Recordings of plays store it frame by frame; a replay hands it back instead of the devices.
#include <map>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Held now, went down this frame, went up this frame.
struct InputEdges {
  bool held = false, down = false, up = false;
  bool operator==(const InputEdges&) const = default;
};

// One axis binding's state (in the order of the input settings' bindings).
struct InputBindingState {
  float value = 0;  // smoothed
  float raw = 0;
  bool operator==(const InputBindingState&) const = default;
};

struct InputFrame {
  std::map<std::string, InputEdges, std::less<>> keys;
  std::vector<InputBindingState> bindings;
  std::map<std::string, InputEdges, std::less<>> buttons;         // named buttons
  std::map<std::string, InputEdges, std::less<>> virtualButtons;  // on-screen and scripted
  std::map<std::string, float, std::less<>> virtualAxes;
  std::map<std::string, float, std::less<>> gamepadAxes;
  Vector2 mousePosition, mouseDelta, wheel;
  std::vector<Touch> touches;
  std::string text;
};

}  // namespace engine
