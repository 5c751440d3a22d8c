#pragma once
// One hidden window, GL context and renderer shared by the drawing tests of this executable.
#include <memory>
#include <string>

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/procedural/ImageData.h"

namespace engine::testing {

struct GlTestWindow {
  static constexpr int kWidth = 320, kHeight = 240;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;

  // The shared instance, opened on first use.
  static GlTestWindow& Get();
  // Draws the frame and reads it back (row 0 at the top).
  ImageData Draw(const RenderFrame& frame);
};

// Rgb of one pixel, and a colour's 0..255 value.
struct Rgb8 {
  int r, g, b;
};
Rgb8 At(const ImageData& image, int x, int y);
Rgb8 ToRgb8(const Rgba& c);
int Distance(Rgb8 a, Rgb8 b);  // largest channel difference

}  // namespace engine::testing
