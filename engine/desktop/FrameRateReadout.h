#pragma once
// The frame-rate readout of the desktop window: frames per second and the average frame time,
// counted over the last half second of real time, in a small box at the middle of the top edge, over
// the game and its UI. It shows while Screen::ShowFrameRate() is set (a player's setting); F3
// switches it and keeps the choice in the settings file ("display": {"frameRate": true}).
#include <string>
#include <vector>

#include "engine/desktop/DesktopEvent.h"
#include "engine/desktop/RenderFrame.h"

namespace engine {

class FrameRateReadout {
 public:
  // F3 switches the readout.
  void Notice(const DesktopEvent& event);
  // One frame that took `seconds` of real time.
  void Count(double seconds);
  // The readout's text, "60 fps  16.7 ms"; empty until the first half second is counted.
  const std::string& text() const { return text_; }
  // Appends the box and its text for a window of `width` x `height` pixels, while the readout is on.
  void Append(int width, int height, std::vector<UiDraw>& out) const;

 private:
  double spent_ = 0;  // real seconds counted since the text was last made
  int frames_ = 0;
  std::string text_;
};

}  // namespace engine
