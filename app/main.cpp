// naval: the game's executable.
//   naval [--headless] [--scene NAME] [--frames N] [--data-dir DIR] [--screenshot FILE] [window choices]
//   naval --headless --bot LEVEL [--ship N]   (the level bot plays levels; app/BotRuns.h)
//   naval --bot LEVEL [--ship N]   (the same in the window at the clock's pace, to watch)
//   naval --check-assets   (reads every scene and template file, lists the problems, exits 1 if any)
//   naval --watch [--scene NAME]   (level designers: file edits show at the next load of a scene)
//   naval --version
//   naval --record FILE ...   (writes the play to FILE)   naval --replay FILE [--speed K]
// Without --headless the scene runs in a window (engine/desktop/DesktopApp.h); with no display the
// game says so in one line and runs headless instead. Headless runs drive the scene with a fixed
// 1/60 s frame and print the log; they are what tests, bots and machines without a display use.
// Recorded plays and their file: engine/replay/README.md.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildId.h"  // generated at every build: NAVAL_BUILD_ID
#include "app/BotRuns.h"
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
#include "engine/io/SceneFileWatch.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "engine/platform/StoredNotifications.h"
#include "engine/platform/UserSettings.h"
#include "engine/replay/PlayRecorder.h"
#include "engine/replay/PlayReplayer.h"
#include "engine/ui/NotificationToast.h"
#include "engine/ui/SandboxAdScreens.h"
#include "game/bot/LevelBot.h"
#include "game/menus/SettingsPanel.h"


namespace {
constexpr float kFrame = 1.0f / 60.0f;
// The demo without --frames runs until its pilot is done; a pilot stuck for half an hour of game
// time is a fault, not a long game.
constexpr int kDemoFrameLimit = 60 * 60 * 30;

// Saved progress and the log file live together: in --data-dir when given, else in the
// desktop's data folder ($XDG_DATA_HOME/naval). One game at a time saves there: a second one
// started on the same folder says so and plays on with the saved progress, saving nothing, so
// that neither writes its coins over the other's. A folder whose lock cannot be taken at all (a
// broken lock file, a file system without locks) is treated the same way: without the lock
// nothing keeps two games apart. Returns the folder's lock, held until exit.
std::unique_ptr<engine::DataFolderLock> SetUpDataFolder(const std::string& dataDir) {
  if (!dataDir.empty()) engine::PlayerPrefs::SetLocation(engine::PlayerPrefs::LocationInDirectory(dataDir));
  const std::string location = engine::PlayerPrefs::Location();
  if (location == engine::PlayerPrefsStore::kInMemory) return nullptr;
  std::filesystem::path folder = std::filesystem::path(location).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto lock = std::make_unique<engine::DataFolderLock>(folder);
  switch (lock->state()) {
    case engine::DataFolderLock::State::Held:
      // Only the game that saves there writes the log there too.
      engine::Log::SetFile((folder / "naval.log").string());
      break;
    case engine::DataFolderLock::State::HeldElsewhere: {
      const long pid = lock->HolderPid();
      engine::Log::Warning("another game (" + (pid > 0 ? "pid " + std::to_string(pid) : std::string("pid unknown")) +
                           ") is using the data folder \"" + folder.string() +
                           "\"; this one plays without saving progress");
      engine::PlayerPrefs::SetLocation(location, engine::StoreAccess::ReadOnly,
                                       "another game is using the save folder");
      break;
    }
    case engine::DataFolderLock::State::Unavailable:
      engine::Log::Warning("the data folder \"" + folder.string() + "\" cannot be locked (" +
                           engine::DataFolderLock::LockFile(folder).string() + ": " + lock->Problem() +
                           "); this game plays without saving progress, so that no other game's is overwritten");
      engine::PlayerPrefs::SetLocation(location, engine::StoreAccess::ReadOnly, "the save folder cannot be locked");
      break;
  }
  return lock;
}

// A headless game stops cleanly on Ctrl-C or SIGTERM (how a soak run ends): the frame loop sees
// the request, and progress is saved on the way out. (In a window SDL turns them into a close.)
extern "C" void QuitOnSignal(int) { engine::Application::Quit(); }

// The phone's services, stood in for locally: reminders kept next to the progress (and shown when
// due while the game runs), and the sandbox ad network's panels in a window. Without a window a
// test ad closes itself after a while, as a player would close it. Only the game that holds the
// data folder keeps reminders and analytics events there; a second game keeps its own in memory,
// as it does progress.
void SetUpServices(bool windowed, const engine::DataFolderLock* dataFolderLock) {
  const std::string location = engine::PlayerPrefs::Location();
  const bool holdsFolder = dataFolderLock && dataFolderLock->state() == engine::DataFolderLock::State::Held;
  if (location != engine::PlayerPrefsStore::kInMemory && holdsFolder) {
    const std::string file = (std::filesystem::path(location).parent_path() / "notifications.db").string();
    engine::Notifications::SetService(std::make_unique<engine::StoredNotifications>(file));
    engine::World::Current().GetSystem<engine::NotificationDisplay>();
  } else if (location != engine::PlayerPrefsStore::kInMemory) {
    engine::Analytics::Install(std::make_unique<engine::LocalAnalytics>(std::string(engine::PlayerPrefsStore::kInMemory)));
  }
  if (windowed) {
    engine::InstallSandboxAdScreens();
    engine::InstallNotificationToasts();
  } else if (engine::SandboxAdNetwork* sandbox = engine::InstalledSandboxAdNetwork()) {
    sandbox->settings().autoCloseSeconds = sandbox->settings().rewardAfterSeconds + 1;
  }
}

// What must happen however the game ends: progress on disk, downloads stopped. False when some
// progress could not be saved (the store said why).
bool ShutDown() {
  const bool saved = engine::PlayerPrefs::Close();
  engine::Http::Shutdown();
  return saved;
}

using naval::StartDemoPilot;

engine::DesktopAppOptions WindowChoices(const naval::Options& options) {
  engine::DesktopAppOptions desktop;
  desktop.frames = options.framesGiven ? options.frames : 0;
  desktop.screenshot = options.screenshot;
  desktop.settingsFile = options.settingsFile;
  desktop.watchSceneFiles = options.watch;
  if (options.width > 0) desktop.width = options.width;
  if (options.height > 0) desktop.height = options.height;
  if (options.fullscreen >= 0) desktop.fullscreen = options.fullscreen == 1;
  if (options.noVsync) desktop.vsync = false;
  if (!options.quality.empty()) desktop.quality = engine::GraphicsQualityFromName(options.quality);
  return desktop;
}

// Plays a recording back: exit 0 when every hash matched, 1 at the first that did not (or when
// the window was closed before the end), 2 when the file cannot be played.
int Replay(engine::World& world, const naval::Options& options) {
  engine::PlayReader reader;
  std::string error;
  if (!reader.Open(options.replay, error)) {
    std::cerr << "naval: " << error << "\n";
    return 2;
  }
  const engine::PlayHeader& header = reader.header();
  if (!engine::SceneManager::IsRegistered(header.scene)) {
    std::cerr << "naval: " << options.replay << " plays the scene '" << header.scene
              << "', which this build does not have\n";
    return 2;
  }
  if (header.build != NAVAL_BUILD_ID)
    engine::Log::Warning("replay: recorded by " + header.build + ", played by " + NAVAL_BUILD_ID);
  // The play starts from the progress it was recorded with, in memory: the player's own saved
  // progress is never read or written by a replay.
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
  for (const auto& [key, value] : header.store) engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
  world.SetSeed(header.seed);
  if (header.fixedDeltaTime > 0) engine::Time::SetFixedDeltaTime(header.fixedDeltaTime);
  if (!world.LoadSceneNow(header.scene)) {
    std::cerr << "naval: " << options.replay << ": the scene '" << header.scene << "' did not load\n";
    return 2;
  }
  if (header.demo) StartDemoPilot(header.scene, static_cast<int>(header.demoLevels));

  engine::PlayReplayer replay(world, reader);
  bool windowed = false;
  if (!options.headless) {
    engine::DesktopAppOptions desktop = WindowChoices(options);
    desktop.frames = 0;
    desktop.worldHearsFocus = false;
    desktop.step = [&](engine::World&, float) {
      for (int k = 0; k < options.speed; ++k)
        if (!replay.StepFrame()) return false;
      return true;
    };
    windowed = engine::RunWorldInWindow(world, desktop).has_value();
  }
  if (!windowed)
    while (replay.StepFrame()) {
    }
  if (const auto& bad = replay.mismatch()) {
    std::cout << "replay: the state differs at frame " << bad->frame << " (" << replay.checksMatched()
              << " hashes matched before it" << (header.build != NAVAL_BUILD_ID ? "; recorded by another build" : "")
              << ")\n";
    return 1;
  }
  if (replay.framesPlayed() < reader.frameCount()) {
    std::cout << "replay: stopped after " << replay.framesPlayed() << " of " << reader.frameCount()
              << " frames; all " << replay.checksMatched() << " hashes so far matched\n";
    return 1;
  }
  const std::uint32_t matched = replay.checksMatched();
  std::cout << "replay: " << (matched == 1 ? "the 1 hash" : "all " + std::to_string(matched) + " hashes") << " of "
            << reader.frameCount() << " frames matched\n";
  return 0;
}

// naval --bot LEVEL in the window: the level bot plays the levels one after another at the pace of
// the clock, with the HUD, for whoever wants to see them done. Each level's line of the bot's table
// is printed as it ends; the next level (or the end of the run) comes a few seconds after its end
// panel shows. Nothing is saved: the bot plays a first launch in memory. None when no window opens.
std::optional<int> WatchBot(engine::World& world, const std::vector<naval::BotLevel>& levels, const naval::Options& options) {
  constexpr float kEndPanelSeconds = 4;
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
  world.SetSeed(options.seed);
  SetUpServices(/*windowed=*/true, nullptr);
  size_t index = 0;
  int lost = 0;
  LevelBot* bot = nullptr;
  float shown = 0;        // real seconds the end panel has been up
  bool reported = false;  // the level's line is printed
  auto open = [&]() {
    const std::string scene = naval::ChooseBotLevel(levels[index]);
    if (!world.LoadSceneNow(scene)) {
      engine::Log::Error("naval --bot: scene " + scene + " did not load");
      return false;
    }
    if (!bot) {
      bot = engine::GameObject::Create("Level bot")->AddComponent<LevelBot>();
      if (options.person) bot->hand = LevelBotHand::Person(*options.person);
    } else {
      bot->Restart();
    }
    bot->readingTime = 2;  // a watcher reads the instruction too
    shown = 0;
    reported = false;
    return true;
  };
  if (!open()) return 1;
  if (options.ship != 1) std::cout << "the bot sails ship " << options.ship << "\n";
  std::cout << naval::kBotTableHeading;
  engine::DesktopAppOptions desktop = WindowChoices(options);
  desktop.step = [&](engine::World& w, float dt) {
    w.Step(dt);
    if (!bot->result().finished) return true;
    if (!reported) {
      reported = true;
      std::cout << naval::BotResultLine(levels[index], bot->result(), options.person) << std::flush;
      if (!bot->result().won) ++lost;
    }
    if ((shown += engine::Time::unscaledDeltaTime()) < kEndPanelSeconds) return true;
    if (++index >= levels.size()) return false;
    return open();
  };
  auto code = engine::RunWorldInWindow(world, desktop);
  if (!code) return std::nullopt;
  if (index >= levels.size() && levels.size() > 1) std::cout << levels.size() - lost << " won, " << lost << " lost\n";
  // Closed before the end: the levels not seen are not won.
  return *code != 0 || lost > 0 || index < levels.size() ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  naval::Options options;
  if (!naval::ParseOptions(argc, argv, options)) return 2;
  if (options.help) {
    naval::PrintUsage(std::cout);
    return 0;
  }
  if (options.version) {
    std::cout << "naval " << NAVAL_VERSION << "\n";
    return 0;
  }
  engine::Log::SetVerbose(options.verbose);
  engine::World world;
  // The player's settings (volumes, screen, ad consent) and own key bindings: read by the input
  // system as soon as the world makes it, so the place is set first.
  engine::UserSettings::SetFile(options.settingsFile.empty() ? engine::DefaultDesktopSettingsFile()
                                                             : std::filesystem::path(options.settingsFile));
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
  if (!options.bot.empty()) {
    std::string error;
    std::vector<naval::BotLevel> levels = naval::ParseBotLevels(options.bot, error);
    if (levels.empty()) {
      std::cerr << "naval: --bot " << options.bot << ": " << error << "\n";
      return 2;
    }
    for (naval::BotLevel& level : levels) level.ship = options.ship;
    engine::Log::SetQuiet(!options.verbose);  // the table is the output; the log would drown it
    if (!options.headless && options.record.empty() && options.bakeSurfaces.empty()) {
      naval::RegisterScenes();
      if (auto code = WatchBot(world, levels, options)) {
        ShutDown();
        return *code;
      }
    }
    const int code = naval::RunBot(levels, options.record, std::cout, options.bakeSurfaces, options.person);
    ShutDown();
    return code;
  }
  naval::RegisterScenes();
  if (!options.replay.empty()) {
    const int code = Replay(world, options);
    engine::Http::Shutdown();
    return code;
  }
  const auto dataFolderLock = SetUpDataFolder(options.dataDir);
  world.SetSeed(options.seed);
  SetUpServices(!options.headless, dataFolderLock.get());
  SettingsPanel::ApplySaved();
  std::string scene = !options.scene.empty() ? options.scene
                      : options.demo        ? std::string("GamePlay")
                                            : engine::SceneManager::NameOfBuildIndex(0);
  // Watching is for the window, where the designer sees the problems; a headless run reads the
  // files as they are when it starts.
  if (options.watch && options.headless) engine::Log::Warning("--watch needs the window: headless runs read the files once");
  else if (options.watch) world.GetSystem<engine::SceneLoader>().SetWatching(true);
  // The recording starts from the progress as it is before the scene reads it.
  engine::PlayHeader header;
  if (!options.record.empty()) {
    header = engine::PlayRecorder::HeaderFor(world, scene, options.demo, NAVAL_BUILD_ID);
    header.demoLevels = static_cast<std::uint32_t>(options.levels);
  }
  // A designer starting on broken files still gets the window, with the problems listed; the
  // scene loads once its files change and read well.
  std::unique_ptr<engine::SceneFileWatch> waitForFix;
  if (scene.empty() || !world.LoadSceneNow(scene)) {
    if (!options.watch || options.headless || !engine::SceneManager::IsRegistered(scene)) {
      engine::Log::Error("cannot start: scene '" + scene + "' did not load");
      ShutDown();
      return 1;
    }
    engine::Log::Warning("scene '" + scene + "' did not load: it loads once its files are fixed");
    world.CreateScene("Waiting for the scene files");
    waitForFix = std::make_unique<engine::SceneFileWatch>();
    waitForFix->Poll();
  } else if (options.demo) {
    StartDemoPilot(scene, options.levels);
  }
  engine::PlayRecorder recorder;
  if (!options.record.empty()) {
    std::string error;
    if (!recorder.Start(world, options.record, header, error)) {
      std::cerr << "naval: " << error << "\n";
      return 2;
    }
  }
  auto step = [&](float dt) {
    if (recorder.recording()) recorder.Step(dt);
    else world.Step(dt);
  };
  // Whether the progress reached its file at the end; a read-only game's never does.
  bool progressSaved = false;
  auto finish = [&](int code) {
    std::string error;
    if (!recorder.Finish(error)) {
      engine::Log::Error(error);
      if (code == 0) code = 1;
    } else if (!options.record.empty()) {
      engine::Log::Summary("play recorded to " + options.record);
    }
    progressSaved = ShutDown() && engine::PlayerPrefs::SaveNotice().empty();
    return code;
  };
  if (!options.headless) {
    engine::DesktopAppOptions desktop = WindowChoices(options);
    int framesWaiting = 0;
    desktop.step = [&](engine::World&, float dt) {
      if (waitForFix && ++framesWaiting % 60 == 0 && waitForFix->Poll() && world.LoadSceneNow(scene)) {
        waitForFix.reset();
        if (options.demo) StartDemoPilot(scene, options.levels);
      }
      step(dt);
      return true;
    };
    desktop.onFocus = [&](bool focused) { recorder.NoticeFocus(focused); };
    if (auto code = engine::RunWorldInWindow(world, desktop)) return finish(*code);
  } else if (!options.screenshot.empty()) {
    engine::Log::Warning("--screenshot needs the window: nothing is drawn with --headless");
  }
  std::signal(SIGINT, QuitOnSignal);
  std::signal(SIGTERM, QuitOnSignal);
  const bool untilDone = options.demo && !options.framesGiven;
  const int frames = untilDone ? kDemoFrameLimit : options.frames;
  if (untilDone) engine::Log::Summary("running the demo headless until the pilot is done");
  else engine::Log::Summary("running scene " + scene + " headless for " + std::to_string(frames) + " frames");
  for (int frame = 0; frame < frames && !engine::Application::IsQuitRequested(); ++frame) step(kFrame);
  engine::Log::Summary("done after " + std::to_string(engine::Time::frameCount()) + " frames");
  int code = 0;
  if (untilDone && !engine::Application::IsQuitRequested()) {
    engine::Log::Error("the demo pilot did not finish within " + std::to_string(kDemoFrameLimit) + " frames");
    code = 1;
  }
  code = finish(code);
  if (options.demo) {
    if (progressSaved) engine::Log::Summary("progress saved to " + engine::PlayerPrefs::Location());
    else engine::Log::Warning("progress NOT saved to " + engine::PlayerPrefs::Location());
  }
  return code;
}
