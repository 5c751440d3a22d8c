#pragma once
// What a UI control receives from the pointer (the mouse's left button or one finger). The UI
// input system finds, for a press, the topmost graphic under the pointer that catches touches and
// then the first enabled component implementing IPointerHandler on that graphic's object or above
// it; that handler keeps the pointer until it is released.
#include "engine/math/Vector2.h"
#include "engine/ui/UIRect.h"

namespace engine {

struct PointerEvent {
  static constexpr int kMouse = -1;
  int pointerId = kMouse;  // kMouse, or the finger id of a touch
  Vector2 position;        // screen pixels, bottom-left origin
  Vector2 delta;           // movement since the last frame, pixels
  Vector2 pressPosition;   // where the press began
  UIRect handlerRect;      // the handler's own rectangle on the screen, pixels
  float scale = 1;         // screen pixels per canvas unit at the handler
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  // Every frame while the pointer stays pressed, moved or not.
  virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
  // The pointer was released (anywhere), or the handler lost it (disabled, hidden).
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  // Released over the same handler that got the press.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

}  // namespace engine
