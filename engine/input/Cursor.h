#pragma once
// The mouse pointer as the game wants it: locked for mouse look and/or hidden. Front ends apply it
// every frame (the desktop one by relative mouse mode while locked); headless runs only keep it.
// Process-wide values, like the one pointer they describe. Main thread only.
namespace engine {

enum class CursorLockMode {
  None,      // moves freely
  Locked,    // held in the window; only its movement is reported
  Confined,  // kept inside the window
};

class Cursor {
 public:
  Cursor() = delete;

  static inline CursorLockMode lockState = CursorLockMode::None;
  static inline bool visible = true;
};

}  // namespace engine
