/*
 * Runs a loaded world in a window and hands its exit code back. Settings are layered: built-in
 * defaults, then the settings file, then the command-line choices, and the result opens the front
 * end that runs the frames. An empty optional means no window ran, which the caller can tell apart
 * from a run that ended with code 1.
 */
#include "engine/desktop/DesktopApp.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopFrontEnd.h"
#include "engine/desktop/WindowSettingsFile.h"
#include "engine/io/SceneLoader.h"

namespace engine {

std::filesystem::path DefaultDesktopSettingsFile() {
  // XDG asks to ignore a relative XDG_CONFIG_HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::filesystem::path(config) / "naval" / "settings.json";
  // Both variables must start with a slash, so an unset, empty or relative value falls through to
  // the next choice.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::filesystem::path(home) / ".config" / "naval" / "settings.json";
  return {};
}

void RegisterDesktopTestScene() {
  SceneManager::Register(kDesktopTestScene, -1, [](Scene& scene) {
    // The loader is looked up when the scene loads, so it belongs to the world that is current
    // then, not at registration.
    return World::Current().GetSystem<SceneLoader>().LoadScene(kDesktopTestScene, scene);
  });
}

std::optional<int> RunWorldInWindow(World& world, const DesktopAppOptions& options) {
  std::string why;
  if (options.screenshot.empty() && !DesktopWindow::DisplayAvailable(&why)) {
    Log::Summary("No window: " + why + ". Running the headless demo instead (--headless chooses it directly).");
    return std::nullopt;
  }
  FrontEndSettings settings;
  const std::filesystem::path file = options.settingsFile.empty() ? DefaultDesktopSettingsFile() : std::filesystem::path(options.settingsFile);
  if (!file.empty()) {
    settings.window = LoadWindowSettings(file.string(), settings.window);
    settings.quality = LoadGraphicsQuality(file.string(), settings.quality);
  }
  if (options.quality) settings.quality = *options.quality;
  // Command-line sizes are raised to at least 64 pixels: a width of 10 opens as 64. Sizes from the
  // file are not clamped here.
  if (options.width) settings.window.width = std::max(*options.width, 64);
  if (options.height) settings.window.height = std::max(*options.height, 64);
  if (options.fullscreen) settings.window.fullscreen = *options.fullscreen;
  if (options.vsync) settings.window.vsync = *options.vsync;
  // A picture for a test or a tool: no need to show it to anyone.
  if (!options.screenshot.empty()) settings.window.vsync = false;
  std::string error;
  auto front = DesktopFrontEnd::Open(settings, &error);
  if (!front) {
    Log::Summary("No window: " + error + ". Running the headless demo instead (--headless chooses it directly).");
    return std::nullopt;
  }
  FrontEndRun run;
  run.frames = options.frames;
  run.screenshot = options.screenshot;
  run.step = options.step;
  run.onFocus = options.onFocus;
  run.worldHearsFocus = options.worldHearsFocus;
  run.watchSceneFiles = options.watchSceneFiles;
  return front->Run(world, run);
}

}  // namespace engine
