#pragma once
// Desktop backend: drains SDL's event queue into DesktopEvent records.
// Covers: keyboard (physical keys), typed text, mouse buttons, motion and wheel, touch screens (the
// mouse events SDL makes up from touches are dropped, so a finger is never also a click), game
// controllers through SDL's controller mapping (opened when plugged in, closed when pulled), window
// focus and size, quit.
// Lacks: IME composition, pen pressure, joysticks that SDL has no controller mapping for.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/desktop/DesktopEvent.h"

namespace engine {

class EventPump {
 public:
  // Starts SDL's event and game controller subsystems; opens the controllers already plugged in.
  EventPump();
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Everything that happened since the last call, in order.
  std::vector<DesktopEvent> Poll();
  int ConnectedGamepads() const;

  // Our name of an SDL scancode (see DesktopEvent.h); "Unknown" for keys without one.
  static std::string_view KeyName(int sdlScancode);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
