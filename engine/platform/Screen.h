#pragma once
// The screen as the front end reports it: size in pixels, density in dots per inch, and whether
// the display may sleep. Layout code turns pixels into density-independent pixels with
// px / (Dpi() / 160). Main thread only.

namespace engine {

class Screen {
 public:
  Screen() = delete;

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 96.0f;

  static int Width();   // pixels
  static int Height();  // pixels
  static float Dpi();   // dots per inch
  // A size or density that is not positive (or not finite) gets an error line and is ignored.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);

  // Keep the display awake while the game runs (the desktop front end disables the screen
  // saver while it is set).
  static bool NeverSleep();
  static void SetNeverSleep(bool neverSleep);

  // The whole screen (true) or a window. The game asks by setting it; the desktop front end
  // follows it every frame and sets it itself when the window changes (F11).
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);

  // The strips at the top and bottom of the screen that a banner ad holds now, pixels (0 when no
  // banner shows there). The ad service sets them as banners come and go; canvases lay out
  // between them (Canvas.h), as phone games keep their controls clear of the banner.
  static int BannerTop();
  static int BannerBottom();
  static void SetBannerStrips(int top, int bottom);

  // The frame-rate readout in a corner of the window (a player's setting; F3 in the desktop
  // front end switches it too).
  static bool ShowFrameRate();
  static void SetShowFrameRate(bool shown);

  // Back to the defaults above.
  static void Reset();
};

}  // namespace engine
