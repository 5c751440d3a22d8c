#pragma once
// One finger on the touch screen, as game code reads it through Input::GetTouch.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
  Began,       // the finger touched down this frame
  Moved,       // it moved since the last frame
  Stationary,  // it stayed where it was
  Ended,       // it was lifted this frame (last frame the touch is reported)
  Canceled,    // the system took it away (a call, a gesture); last frame reported
};

struct Touch {
  int fingerId = 0;        // stable while the finger stays down
  Vector2 position;        // screen pixels, origin bottom-left, y up
  Vector2 deltaPosition;   // movement since the last frame, pixels
  float deltaTime = 0;     // real seconds since the last frame
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
