// naval in a web page: the same game on WebAssembly and WebGL 2. The page (shell.html) turns its
// address's query into the command line, so index.html?bot=1:1 runs `--bot 1:1`:
//   index.html                 the title screen, as `naval` opens it
//   index.html?scene=NAME      a scene by name
//   index.html?quality=low     graphics: low, medium (default; low on a phone) or high
//   index.html?bot=M:L         the level bot plays one level in the page, drawn, several of its
//                              frames per drawn frame, and prints the line `naval --headless --bot`
//                              prints (then "naval: bot done", for the page's checks)
// A phone's habits: the page hidden is the application paused (no game time passes, sounds wait),
// shown again it resumes; the phone's back gesture (the page's history entry, shell.html) and the
// end of pointer lock (Escape in a desktop browser, which never reaches the page) are the back key.
// The browser calls Frame() once per displayed frame (emscripten_set_main_loop): the game never
// holds the page. main() returns at once; the game lives on in the heap until the page closes.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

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
  bool hidden = false;
  bool running = true;  // until the main loop is cancelled

  engine::World& current() { return bot ? bot->world() : *world; }

  bool Open() {
    engine::FrontEndSettings settings;
    // The page's canvas fills the window and follows it when it changes (SDL reads its size).
    settings.window.width = std::max(EM_ASM_INT({ return Module.canvas.clientWidth || window.innerWidth; }), 320);
    settings.window.height = std::max(EM_ASM_INT({ return Module.canvas.clientHeight || window.innerHeight; }), 240);
    settings.window.vsync = true;
    if (auto quality = engine::GraphicsQualityFromName(options.quality)) settings.quality = *quality;
    // A phone (a coarse pointer) draws at low quality unless the address asks otherwise. The canvas
    // draws one pixel per CSS pixel (no high-density back buffer): at 3x density that is a ninth of
    // the screen's pixels, which a phone's GPU fills at full frame rate.
    else if (EM_ASM_INT({ return matchMedia('(pointer: coarse)').matches ? 1 : 0; })) settings.quality = engine::GraphicsQuality::Low;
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

  // Hidden, the page gets no frames: the pause is delivered at once by one frame drawn now, and on
  // return the time the page was away does not count.
  void SetHidden(bool now) {
    if (now == hidden) return;
    hidden = now;
    PushWindowEvent(now ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
    EM_ASM({ if (Module.navalSound) Module.navalSound($0); }, now ? 0 : 1);
    if (now && running) Frame();
    last = emscripten_get_now();
  }

  static void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }

  // The browser took the graphics away (a tab long in the background) and gave them back: every GL
  // object is gone, so the renderer and its caches are made anew; the world and its sound play on.
  void RestoreGraphics() {
    if (!running) return;
    std::string error;
    if (front->RemakeGraphics(&error)) return;
    running = false;
    emscripten_cancel_main_loop();
    engine::Log::Error("cannot draw again: " + error);
    ShowStopped("The game could not get its graphics back: " + error);
  }

  // The back key, pressed and let go.
  static void PushBack() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
    }
  }

  void Frame() {
    const double now = emscripten_get_now();
    const float measured = static_cast<float>(std::min((now - last) / 1000.0, 0.25));
    last = now;
    engine::World& w = current();
    w.MakeCurrent();
    if (front->Frame(w, engine::PacedFrameTime(measured, 0))) return;
    emscripten_cancel_main_loop();
    running = false;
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

WebGame* theGame = nullptr;  // the page's one game, for the page's calls below

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* game) {
  static_cast<WebGame*>(game)->SetHidden(e->hidden != 0);
  return EM_FALSE;
}

// Pointer lock ends with Escape in a desktop browser, which keeps the key from the page: the game
// hears the back key instead, as it would have heard Escape.
EM_BOOL OnPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void*) {
  if (!e->isActive && SDL_GetRelativeMouseMode()) WebGame::PushBack();  // not when the game let go
  return EM_FALSE;
}

}  // namespace

// The page calls these (shell.html).
extern "C" {
// The phone's back gesture took the page's history entry.
EMSCRIPTEN_KEEPALIVE void naval_back() { WebGame::PushBack(); }
// The page's WebGL context was lost and is back.
EMSCRIPTEN_KEEPALIVE void naval_restore_graphics() {
  if (theGame) theGame->RestoreGraphics();
}
// 1 while the game holds still for want of focus (the page hidden), for the page's checks.
EMSCRIPTEN_KEEPALIVE int naval_paused() { return theGame && theGame->front && !theGame->front->IsFocused() ? 1 : 0; }
}

int main(int argc, char** argv) {
  auto* game = new WebGame;  // lives as long as the page
  theGame = game;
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
  emscripten_set_visibilitychange_callback(game, false, &OnVisibility);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, game, false, &OnPointerLock);
  // 0: at the browser's own frame rate (requestAnimationFrame); no simulated endless loop, so
  // main returns and the page's runtime stays alive for the frames.
  emscripten_set_main_loop_arg(&FrameCallback, game, 0, 0);
  return 0;
}
