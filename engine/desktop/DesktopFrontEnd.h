#pragma once
// Desktop front end: a running world in a window. Each frame it pumps the window's events into the
// input module (and the application's focus, pause and quit notices), steps the world, draws every
// camera's view with the world's UI on top (and a playing video over everything), mirrors the
// world's sounds into the mixer and presents the picture.
// Covers: pause on focus loss (the world stops stepping and sounds hold until focus returns),
// resizing (the engine's Screen follows the window), F11 for fullscreen, the target frame rate when
// vsync is off, screenshots of the frame just drawn, the mouse pointer as the game asks for it
// (held for mouse look while the game runs; PointerCapture.h says when it is let go).
#include <functional>
#include <memory>
#include <string>

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FontAtlas.h"
#include "engine/desktop/GlRenderer.h"

namespace engine {

class World;

struct FrontEndSettings {
  WindowSettings window;
  std::string fontDirectory = kDefaultFontDirectory;
  bool sound = true;
  GraphicsQuality quality = GraphicsQuality::Medium;
  // Wait for the GPU at the end of drawing, so FrameTimes::draw holds the drawing itself (benchmarks;
  // it costs frame rate otherwise).
  bool timeGpu = false;
};

struct FrontEndRun {
  int frames = 0;          // stop after this many frames (0: when the window closes or the game quits)
  std::string screenshot;  // write the last frame as PNG, then stop (frames 0 means 1)
  // With a frame count, every frame lasts 1/60 s of game time whatever the clock says, and losing
  // focus does not hold the world, so runs and pictures repeat exactly.
  bool fixedStep = true;
  // Runs the world's frames for one drawn frame in place of World::Step(dt) (recordings and
  // replays of plays); false ends the run.
  std::function<bool(World&, float dt)> step;
  // Told of every focus change the window reports, before the world hears it (recordings).
  std::function<void(bool focused)> onFocus;
  // False: the world hears nothing of the window's focus and is never held for the lack of it (a
  // replay takes both from its recording).
  bool worldHearsFocus = true;
  // Watch the scene and template files for a designer (engine/io/SceneFileWatch.h): looked at about
  // once a second, also while the world holds, with their problems in a panel over everything
  // (ProblemPanel.h). The world's SceneLoader must be watching too, for loads to read the edits.
  bool watchSceneFiles = false;
};

// Seconds the last frame spent in the world's update and in drawing it (building the frame,
// rendering, presenting).
struct FrameTimes {
  double update = 0;
  double draw = 0;
};

class DesktopFrontEnd {
 public:
  // Opens the window, renderer and sound. None with the reason in `error` when no window opens.
  static std::unique_ptr<DesktopFrontEnd> Open(const FrontEndSettings& settings, std::string* error);
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Runs `world` until the run ends. Returns 0, or 1 when the screenshot could not be written.
  int Run(World& world, const FrontEndRun& run);

  // For a caller that runs the frames itself (a web page, whose browser calls it once per frame):
  // the step, focus and scene-file choices of `run` (none: the world steps itself, held while the
  // window has no focus) apply to the Frame() calls that follow. `run` must outlive them.
  void Attach(const FrontEndRun* run, bool fixedStep);
  // One frame that lasted `dt` real seconds, drawn but not yet presented. False once the window was
  // closed or the game asked to quit.
  bool Frame(World& world, float dt);
  void Present();
  // The frame just drawn (call before Present) as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string* error);

  const FrameTimes& LastFrameTimes() const;
  bool IsFocused() const;
  // After the GL context was lost and given back (a browser's WebGL): every GL object is gone, so
  // the renderer and the caches of uploaded meshes, pictures and films are made anew. The window,
  // sound and the world stay. False (with the reason) when the renderer cannot be made.
  bool RemakeGraphics(std::string* error);
  DesktopWindow& window();
  GlRenderer& renderer();

 private:
  struct Impl;
  explicit DesktopFrontEnd(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
