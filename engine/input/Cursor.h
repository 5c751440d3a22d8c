#pragma once
// The mouse pointer as the game wants it: locked for mouse look and/or hidden. Front ends apply it
// every frame (the desktop one by relative mouse mode while locked); headless runs only keep it.
// Values of the current World. Main thread only.
#include "engine/core/PerWorld.h"

namespace engine {

enum class CursorLockMode {
  None,      // moves freely
  Locked,    // held in the window; only its movement is reported
  Confined,  // kept inside the window
};

class Cursor {
 public:
  Cursor() = delete;

  static inline PerWorld<CursorLockMode> lockState{CursorLockMode::None};
  static inline PerWorld<bool> visible{true};
};

}  // namespace engine
