#pragma once
// A rectangle on the screen, in pixels, with the origin at the bottom-left corner and y up (the
// same convention as the mouse and touch positions). A window front end that counts rows from the
// top turns it with TopDownY.
#include "engine/math/Vector2.h"

namespace engine {

struct UIRect {
  float x = 0, y = 0;           // bottom-left corner, pixels
  float width = 0, height = 0;  // pixels

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a press on the border of a button counts.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The top edge's distance from the top of a screen `screenHeight` pixels high (top-left origin).
  float TopDownY(float screenHeight) const { return screenHeight - (y + height); }
  bool operator==(const UIRect&) const = default;
};

}  // namespace engine
