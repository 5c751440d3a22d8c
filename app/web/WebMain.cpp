// naval in a web page: the same game on WebAssembly and WebGL 2. The page (shell.html) turns its
// address's query into the command line, so index.html?bot=1:1 runs `--bot 1:1`:
//   index.html                 the title screen, as `naval` opens it
//   index.html?scene=NAME      a scene by name
//   index.html?quality=low     graphics: low, medium (default) or high
//   index.html?bot=M:L         the level bot plays one level in the page, drawn, several of its
//                              frames per drawn frame, and prints the line `naval --headless --bot`
//                              prints (then "naval: bot done", for the page's checks)
// The browser calls Frame() once per displayed frame (emscripten_set_main_loop): the game never
// holds the page. main() returns at once; the game lives on in the heap until the page closes.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BotRuns.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/DesktopFrontEnd.h"
#include "engine/desktop/FramePacing.h"
#include "engine/desktop/WindowSettingsFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/NotificationToast.h"
#include "engine/ui/SandboxAdScreens.h"
#include "game/menus/SettingsPanel.h"

namespace {

// How long the bot may play between two drawn frames (milliseconds of the page's time): as many of
// its frames as fit, at least one, so the level runs faster than real time and the page still draws.
constexpr double kBotBudgetMs = 30;

// Tells the page (shell.html) why the game stopped, so it shows a plain page instead of a still
// canvas.
void ShowStopped(const std::string& why) {
  EM_ASM({ if (Module.navalStopped) Module.navalStopped(UTF8ToString($0)); }, why.c_str());
}

struct WebGame {
  naval::Options options;
  std::unique_ptr<engine::World> world;  // the game's world (the bot's lives in its play)
  engine::ProgramCaches caches;
  std::unique_ptr<naval::BotLevelPlay> bot;
  naval::BotLevel botLevel;
  std::unique_ptr<engine::DesktopFrontEnd> front;
  engine::FrontEndRun run;
  double last = 0;

  engine::World& current() { return bot ? bot->world() : *world; }

  bool Open() {
    engine::FrontEndSettings settings;
    // The page's canvas fills the window and follows it when it changes (SDL reads its size).
    settings.window.width = std::max(EM_ASM_INT({ return window.innerWidth; }), 320);
    settings.window.height = std::max(EM_ASM_INT({ return window.innerHeight; }), 240);
    settings.window.vsync = true;
    if (auto quality = engine::GraphicsQualityFromName(options.quality)) settings.quality = *quality;
    std::string error;
    front = engine::DesktopFrontEnd::Open(settings, &error);
    if (!front) {
      engine::Log::Error("cannot draw: " + error);
      ShowStopped("The game could not start its graphics: " + error);
      return false;
    }
    return true;
  }

  // The bot's frames replace the world's own step; the page still draws each one.
  void StartBot(const naval::BotLevel& level) {
    botLevel = level;
    naval::RegisterScenes();
    bot = std::make_unique<naval::BotLevelPlay>(level, std::string(), caches);
    std::cout << naval::kBotTableHeading << std::flush;
    run.worldHearsFocus = false;
    run.step = [this](engine::World&, float) {
      const double start = emscripten_get_now();
      do {
        if (!bot->Step(1)) return false;
      } while (emscripten_get_now() - start < kBotBudgetMs);
      return true;
    };
  }

  void Frame() {
    const double now = emscripten_get_now();
    const float measured = static_cast<float>(std::min((now - last) / 1000.0, 0.25));
    last = now;
    engine::World& w = current();
    w.MakeCurrent();
    if (front->Frame(w, engine::PacedFrameTime(measured, 0))) return;
    emscripten_cancel_main_loop();
    if (bot) {
      const std::string line = naval::BotResultLine(botLevel, bot->Finish());
      std::cout << line << "naval: bot done" << std::endl;
      ShowStopped("The level bot has finished: " + line);
      return;
    }
    engine::PlayerPrefs::Close();
    engine::Http::Shutdown();
    ShowStopped("The game has ended.");
  }
};

void FrameCallback(void* game) { static_cast<WebGame*>(game)->Frame(); }

}  // namespace

int main(int argc, char** argv) {
  auto* game = new WebGame;  // lives as long as the page
  if (!naval::ParseOptions(argc, argv, game->options)) {
    ShowStopped("The page's address asks for something the game does not know.");
    return 2;
  }
  if (!game->options.bot.empty()) {
    std::string error;
    const std::vector<naval::BotLevel> levels = naval::ParseBotLevels(game->options.bot, error);
    if (levels.size() != 1) {
      std::cerr << "naval: bot=" << game->options.bot << ": " << (error.empty() ? "the page plays one level at a time" : error)
                << "\n";
      ShowStopped("bot=" + game->options.bot + ": " + (error.empty() ? "one level at a time" : error));
      return 2;
    }
    engine::Log::SetQuiet(true);  // the result line is the output, as with naval --bot
    game->StartBot(levels.front());
    if (!game->Open()) return 1;
    game->front->Attach(&game->run, true);
  } else {
    game->world = std::make_unique<engine::World>();
    engine::World& world = *game->world;
    world.MakeCurrent();
    // Physics and the follow camera step 60 times a second, as in the desktop game.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    engine::UserSettings::SetFile(engine::DefaultDesktopSettingsFile());
    naval::RegisterScenes();
    world.SetSeed(game->options.seed);
    if (!game->Open()) return 1;
    engine::InstallSandboxAdScreens();
    engine::InstallNotificationToasts();
    SettingsPanel::ApplySaved();
    const std::string scene = !game->options.scene.empty() ? game->options.scene : engine::SceneManager::NameOfBuildIndex(0);
    if (!world.LoadSceneNow(scene)) {
      engine::Log::Error("cannot start: scene '" + scene + "' did not load");
      ShowStopped("The scene '" + scene + "' did not load.");
      return 1;
    }
    game->front->Attach(nullptr, false);
  }
  game->last = emscripten_get_now();
  // 0: at the browser's own frame rate (requestAnimationFrame); no simulated endless loop, so
  // main returns and the page's runtime stays alive for the frames.
  emscripten_set_main_loop_arg(&FrameCallback, game, 0, 0);
  return 0;
}
