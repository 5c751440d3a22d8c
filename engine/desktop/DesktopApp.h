#pragma once
// Desktop front end: what the game's executable calls to show a loaded world in a window. It reads
// the window settings file, opens the window, runs the frames and writes the screenshot. Without a
// display (and no screenshot asked for) it says so in one line and hands back, so the caller runs
// the headless demo instead of failing; a screenshot needs no display (SDL draws offscreen).
//
//   if (!options.headless) {
//     engine::DesktopAppOptions desktop;  // frames, screenshot, settings file, window choices
//     if (auto code = engine::RunWorldInWindow(world, desktop)) return *code;
//   }
//   ... headless run ...
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/desktop/RenderFrame.h"

namespace engine {

class World;

struct DesktopAppOptions {
  int frames = 0;            // 0: until the window closes or the game quits
  std::string screenshot;    // PNG of the last frame, then exit (frames 0 means 1)
  std::string settingsFile;  // empty: DefaultDesktopSettingsFile()
  // Command-line choices, over the settings file's.
  std::optional<int> width, height;  // pixels
  std::optional<bool> fullscreen, vsync;
  std::optional<GraphicsQuality> quality;
  // Recorded plays (FrontEndRun in DesktopFrontEnd.h): frames of one drawn frame, focus notices.
  std::function<bool(World&, float dt)> step;
  std::function<void(bool focused)> onFocus;
  bool worldHearsFocus = true;
  // naval --watch: the scene files' problems on screen, edits read at the next scene load.
  bool watchSceneFiles = false;
};

// The showcase scene of the desktop front end (assets/scenes/DesktopTest.json): the sea, a few
// shapes, fog, a particle burst and a HUD panel; the keys steer its camera. Not in the build list.
inline constexpr const char* kDesktopTestScene = "DesktopTest";
// Registers it with the scene manager (outside the build indices), read by the world's SceneLoader.
void RegisterDesktopTestScene();

// $XDG_CONFIG_HOME/naval/settings.json, else ~/.config/naval/settings.json (its "window" section:
// engine/desktop/WindowSettingsFile.h). Empty when neither place is known.
std::filesystem::path DefaultDesktopSettingsFile();

// The exit code of the windowed run, or none (after one line saying why) when no window can open.
std::optional<int> RunWorldInWindow(World& world, const DesktopAppOptions& options);

}  // namespace engine
