/*
 * Opens one hidden window with its renderer on first use, draws frames into it and compares the
 * pixels read back.
 */
#include "GlTestWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/desktop/Screenshot.h"

namespace engine::testing {

GlTestWindow& GlTestWindow::Get() {
  static GlTestWindow instance = [] {
    GlTestWindow w;
    WindowSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.hidden = true;
    s.vsync = false;
    s.resizable = false;
    w.window = DesktopWindow::Open(s, &w.error);
    // The renderer needs the window's GL context, so it is not tried without one; error then keeps
    // the reason for the tests to print.
    if (w.window) w.renderer = GlRenderer::Create(NAVAL_FONT_DIR, &w.error);
    return w;
  }();
  return instance;
}

ImageData GlTestWindow::Draw(const RenderFrame& frame) {
  renderer->Render(frame, kWidth, kHeight);
  ImageData image = ReadFramebuffer(kWidth, kHeight);
  // Swapping comes after the read, because the back buffer's contents are undefined once it is
  // swapped.
  window->SwapBuffers();
  return image;
}

Rgb8 At(const ImageData& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

Rgb8 ToRgb8(const Rgba& c) {
  const auto v = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  return {v(c.r), v(c.g), v(c.b)};
}

int Distance(Rgb8 a, Rgb8 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

}  // namespace engine::testing
