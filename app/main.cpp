// naval: the game's executable.
//   naval [--headless] [--scene NAME] [--frames N] [--data-dir DIR] [--screenshot FILE] [window choices]
//   naval --check-assets   (reads every scene and template file, lists the problems, exits 1 if any)
// Without --headless the scene runs in a window (engine/desktop/DesktopApp.h); with no display the
// game says so in one line and runs headless instead. Headless runs drive the scene with a fixed
// 1/60 s frame and print the log; they are what tests, bots and machines without a display use.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/WindowSettingsFile.h"
#include "engine/io/AssetCheck.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "engine/platform/StoredNotifications.h"
#include "engine/ui/NotificationToast.h"
#include "engine/ui/SandboxAdScreens.h"
#include "game/state/DemoPilot.h"

namespace {
// Saved progress and the log file live together: in --data-dir when given, else in the
// desktop's data folder ($XDG_DATA_HOME/naval). One game at a time saves there: a second one
// started on the same folder says so and plays on with the saved progress, saving nothing, so
// that neither writes its coins over the other's. Returns the folder's lock, held until exit.
std::unique_ptr<engine::DataFolderLock> SetUpDataFolder(const std::string& dataDir) {
  if (!dataDir.empty()) engine::PlayerPrefs::SetLocation(engine::PlayerPrefs::LocationInDirectory(dataDir));
  const std::string location = engine::PlayerPrefs::Location();
  if (location == engine::PlayerPrefsStore::kInMemory) return nullptr;
  std::filesystem::path folder = std::filesystem::path(location).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto lock = std::make_unique<engine::DataFolderLock>(folder);
  if (lock->state() == engine::DataFolderLock::State::HeldElsewhere) {
    const long pid = lock->HolderPid();
    engine::Log::Warning("another game (" + (pid > 0 ? "pid " + std::to_string(pid) : std::string("pid unknown")) +
                         ") is using the data folder \"" + folder.string() +
                         "\"; this one plays without saving progress");
    engine::PlayerPrefs::SetLocation(location, engine::StoreAccess::ReadOnly);
  } else {
    // Only the game that saves there writes the log there too.
    engine::Log::SetFile((folder / "naval.log").string());
  }
  return lock;
}

// A headless game stops cleanly on Ctrl-C or SIGTERM (how a soak run ends): the frame loop sees
// the request, and progress is saved on the way out. (In a window SDL turns them into a close.)
extern "C" void QuitOnSignal(int) { engine::Application::Quit(); }

// The phone's services, stood in for locally: reminders kept next to the progress (and shown when
// due while the game runs), and the sandbox ad network's panels in a window. Without a window a
// test ad closes itself after a while, as a player would close it.
void SetUpServices(bool windowed) {
  const std::string location = engine::PlayerPrefs::Location();
  if (location != engine::PlayerPrefsStore::kInMemory) {
    const std::string file = (std::filesystem::path(location).parent_path() / "notifications.db").string();
    engine::Notifications::SetService(std::make_unique<engine::StoredNotifications>(file));
    engine::World::Current().GetSystem<engine::NotificationDisplay>();
  }
  if (windowed) {
    engine::InstallSandboxAdScreens();
    engine::InstallNotificationToasts();
  } else if (engine::SandboxAdNetwork* sandbox = engine::InstalledSandboxAdNetwork()) {
    sandbox->settings().autoCloseSeconds = sandbox->settings().rewardAfterSeconds + 1;
  }
}

// What must happen however the game ends: progress on disk, downloads stopped.
void ShutDown() {
  engine::PlayerPrefs::Close();
  engine::Http::Shutdown();
}
}  // namespace

int main(int argc, char** argv) {
  naval::Options options;
  if (!naval::ParseOptions(argc, argv, options)) return 2;
  if (options.help) {
    naval::PrintUsage(std::cout);
    return 0;
  }
  engine::World world;
  // Physics and the follow camera step 60 times a second: one step in each frame of the common
  // 60 Hz displays (the front end evens out the clock's noise), so the view moves without judder.
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  if (options.checkAssets) {
    // The problems go to stdout as a list; the log would add its "error: " prefix to each.
    engine::Log::SetQuiet(true);
    engine::AssetCheckReport report = engine::CheckAssets();
    engine::Log::SetQuiet(false);
    for (const std::string& problem : report.problems) std::cout << problem << "\n";
    std::cout << "naval --check-assets: " << report.files << " files, " << report.problems.size()
              << (report.problems.size() == 1 ? " problem" : " problems") << "\n";
    return report.problems.empty() ? 0 : 1;
  }
  const auto dataFolderLock = SetUpDataFolder(options.dataDir);
  naval::RegisterScenes();
  SetUpServices(!options.headless);
  std::string scene = !options.scene.empty() ? options.scene
                      : options.demo        ? std::string("GamePlay")
                                            : engine::SceneManager::NameOfBuildIndex(0);
  if (scene.empty() || !world.LoadSceneNow(scene)) {
    engine::Log::Error("cannot start: scene '" + scene + "' did not load");
    ShutDown();
    return 1;
  }
  if (options.demo) engine::GameObject::Create("Demo pilot")->AddComponent<DemoPilot>()->levelsToPlay = options.levels;
  if (!options.headless) {
    engine::DesktopAppOptions desktop;
    desktop.frames = options.framesGiven ? options.frames : 0;
    desktop.screenshot = options.screenshot;
    desktop.settingsFile = options.settingsFile;
    if (options.width > 0) desktop.width = options.width;
    if (options.height > 0) desktop.height = options.height;
    if (options.fullscreen >= 0) desktop.fullscreen = options.fullscreen == 1;
    if (options.noVsync) desktop.vsync = false;
    if (!options.quality.empty()) desktop.quality = engine::GraphicsQualityFromName(options.quality);
    if (auto code = engine::RunWorldInWindow(world, desktop)) {
      ShutDown();
      return *code;
    }
  } else if (!options.screenshot.empty()) {
    engine::Log::Warning("--screenshot needs the window: nothing is drawn with --headless");
  }
  std::signal(SIGINT, QuitOnSignal);
  std::signal(SIGTERM, QuitOnSignal);
  engine::Log::Info("running scene " + scene + " headless for " + std::to_string(options.frames) + " frames");
  for (int frame = 0; frame < options.frames && !engine::Application::IsQuitRequested(); ++frame)
    world.Step(1.0f / 60.0f);
  engine::Log::Info("done after " + std::to_string(engine::Time::frameCount()) + " frames");
  ShutDown();
  return 0;
}
