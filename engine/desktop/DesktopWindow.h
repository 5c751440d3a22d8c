#pragma once
// Desktop backend: one SDL2 window with an OpenGL 3.3 core context (entry points through libepoxy).
// Covers: size, fullscreen (borderless desktop mode), vsync, resizing, hidden windows for tests;
// works under X11 (Xvfb included) and, with no display at all, on SDL's offscreen EGL driver.
// Lacks: several windows, high-DPI scaling (drawable pixels equal window pixels), multisampling.
#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
  std::string title = "Naval";
  int width = 1280;   // pixels
  int height = 720;   // pixels
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;  // never shown (tests and benchmarks)
};

class DesktopWindow {
 public:
  // Opens the window and makes its GL context current on this thread. On failure returns none and
  // says why in `error` (no display, no OpenGL 3.3).
  static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void SwapBuffers();
  // Makes this window's GL context the current one (needed when several windows are open).
  void MakeCurrent();
  // Size of the GL back buffer in pixels (follows resizes and fullscreen).
  int Width() const;
  int Height() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // False when the driver refused (some offer no swap control).
  bool SetVsync(bool vsync);
  // Refresh rate of the display the window is on, in Hz; 0 when the driver does not say.
  int RefreshRate() const;
  void SetTitle(const std::string& title);

  // "x11", "wayland", "offscreen", ...: offscreen means nothing reaches a screen.
  std::string VideoDriver() const;
  // Keeps the screen saver and display sleep away while false.
  void SetScreenSaverAllowed(bool allowed);
  // The mouse pointer: `relative` holds and hides it and reports only its movement (mouse look),
  // `confined` keeps it inside the window, `shown` draws it. Applied only when it changes.
  void SetPointer(bool relative, bool confined, bool shown);

  // True when windows would reach a screen a person sees; false with the reason in `why` when SDL
  // has only its offscreen or dummy driver (no X or Wayland display).
  static bool DisplayAvailable(std::string* why);
  std::string GlDescription() const;  // version and renderer strings of the context

 private:
  struct Impl;
  explicit DesktopWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
