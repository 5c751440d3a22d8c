/*
 * Turns the game's cursor request into a PointerMode: Notice records Escape and clicks in letGo_,
 * and Choose reads that flag and leaves held_ for the next Notice.
 */
#include "engine/desktop/PointerCapture.h"

namespace engine {

void PointerCapture::Notice(const DesktopEvent& e) {
  // Escape counts only if the last Choose held the pointer, so pressing it over a free pointer
  // does not weaken a later lock.
  if (e.type == DesktopEvent::Type::KeyDown && e.key == "Escape" && held_) letGo_ = true;
  else if (e.type == DesktopEvent::Type::MouseButtonDown) letGo_ = false;
}

PointerMode PointerCapture::Choose(CursorLockMode lock, bool visible, bool focused, bool frozen) {
  PointerMode mode;
  if (lock != CursorLockMode::Locked) letGo_ = false;  // a later lock starts held again
  if (!focused) {
    held_ = false;
    return mode;
  }
  switch (lock) {
    case CursorLockMode::Locked:
      mode.relative = !frozen && !letGo_;
      mode.shown = !mode.relative;
      break;
    case CursorLockMode::Confined:
      mode.confined = true;
      mode.shown = visible;
      break;
    case CursorLockMode::None:
      mode.shown = visible;
      break;
  }
  held_ = mode.relative;
  return mode;
}

}  // namespace engine
