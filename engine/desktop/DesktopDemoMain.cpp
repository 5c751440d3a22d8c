// naval_desktop_demo: opens a window and draws the demo scene; keys steer the eye.
//   --frames N         stop after N frames (0: run until Escape or the window closes); with N set,
//                      time advances 1/60 s per frame so pictures are repeatable
//   --screenshot FILE  write frame N as PNG, then exit
//   --width W --height H   window size in pixels (1280 x 720)
//   --fullscreen  --no-vsync  --hidden  --night  --mute
//   --font-dir DIR     where DejaVuSans.ttf lives

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/desktop/DemoScene.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/EventPump.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/SdlAudioOutput.h"
#include "engine/procedural/SoundEffects.h"

// Sanitizer builds: the software OpenGL driver and SDL's D-Bus link keep a few hundred bytes until
// the process ends, from modules already unloaded by then, which no suppression can name.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

struct Options {
  engine::WindowSettings window;
  int frames = 0;
  std::string screenshot;
  std::string fontDir = engine::kDefaultFontDirectory;
  bool night = false;
  bool mute = false;
};

// Accepts text only if strtol reads it to its end: "12x" stops at the x and is refused. A number
// too large for long comes back as the largest long and fails the upper limit. On false, *out
// keeps its old value.
bool ParseInt(const char* text, int min, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < min || v > 100000) return false;
  *out = static_cast<int>(v);
  return true;
}

bool Parse(int argc, char** argv, Options* o) {
  o->window.title = "Naval - desktop demo";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last matches no branch below and ends in the error as
    // incomplete.
    const bool hasValue = i + 1 < argc;
    if (a == "--frames" && hasValue) {
      if (!ParseInt(argv[++i], 0, &o->frames)) return false;
    } else if (a == "--screenshot" && hasValue) {
      o->screenshot = argv[++i];
    } else if (a == "--width" && hasValue) {
      if (!ParseInt(argv[++i], 64, &o->window.width)) return false;
    } else if (a == "--height" && hasValue) {
      if (!ParseInt(argv[++i], 64, &o->window.height)) return false;
    } else if (a == "--font-dir" && hasValue) {
      o->fontDir = argv[++i];
    } else if (a == "--fullscreen") {
      o->window.fullscreen = true;
    } else if (a == "--no-vsync") {
      o->window.vsync = false;
    } else if (a == "--hidden") {
      o->window.hidden = true;
    } else if (a == "--night") {
      o->night = true;
    } else if (a == "--mute") {
      o->mute = true;
    } else {
      engine::Log::Error("naval_desktop_demo: unknown or incomplete option " + a);
      return false;
    }
  }
  // With a frame count of 0 the loop in main never reaches its screenshot branch, so asking for a
  // picture implies one frame.
  if (!o->screenshot.empty() && o->frames == 0) o->frames = 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Exit code 2 means bad arguments; 1 means a failure while running.
  if (!Parse(argc, argv, &options)) return 2;

  std::string error;
  auto window = engine::DesktopWindow::Open(options.window, &error);
  if (!window) {
    engine::Log::Error(error);
    return 1;
  }
  engine::Log::Summary("desktop demo: " + window->GlDescription() + ", video driver " + window->VideoDriver());
  // Creation order matters: the renderer needs the window's GL context and the scene needs the
  // renderer. Locals are destroyed in reverse, so the scene goes first and the window last.
  auto renderer = engine::GlRenderer::Create(options.fontDir, &error);
  if (!renderer) {
    engine::Log::Error(error);
    return 1;
  }
  engine::EventPump events;
  engine::DemoScene scene(*renderer);
  scene.SetNight(options.night);

  std::unique_ptr<engine::SdlAudioOutput> audio;
  std::shared_ptr<const engine::PcmBuffer> boom;
  if (!options.mute) {
    audio = engine::SdlAudioOutput::Open(&error);
    // Missing sound is not fatal: audio stays null, and later uses test it.
    if (!audio) engine::Log::Warning(error);
  }
  if (audio) {
    // Both clips are made at the output's own rate, so at pitch 1 the mixer has no rate to
    // convert.
    const int rate = audio->SampleRate();
    boom = std::make_shared<engine::PcmBuffer>(engine::SynthesizeSoundEffect(engine::SoundEffect::CannonBoom, rate));
    auto hum = std::make_shared<engine::PcmBuffer>(engine::SynthesizeSoundEffect(engine::SoundEffect::EngineHum, rate));
    // The fourth setting is loop. The mixer's voice shares ownership of the clip, so hum may go
    // out of scope here.
    audio->WithMixer([&](engine::AudioMixer& m) { m.Play(hum, {0.25f, 1.0f, 0.0f, true}); });
  }

  std::set<std::string> held;
  bool running = true, focused = true;
  float time = 0;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 1; running; ++frame) {
    for (const engine::DesktopEvent& e : events.Poll()) {
      using T = engine::DesktopEvent::Type;
      if (e.type == T::Quit || (e.type == T::KeyDown && e.key == "Escape")) running = false;
      // Auto-repeats are skipped, so holding Space fires once and holding F11 does not flip the
      // window back and forth.
      if (e.type == T::KeyDown && !e.repeat) {
        held.insert(e.key);
        if (e.key == "Space") {
          scene.Fire(time);
          if (audio) audio->WithMixer([&](engine::AudioMixer& m) { m.Play(boom, {0.8f}); });
        }
        if (e.key == "N") options.night = !options.night, scene.SetNight(options.night);
        if (e.key == "F11") window->SetFullscreen(!window->IsFullscreen());
      }
      if (e.type == T::KeyUp) held.erase(e.key);
      // Losing focus pauses the world and its sound, as players expect of a game.
      if (e.type == T::FocusLost || e.type == T::FocusGained) {
        focused = e.type == T::FocusGained;
        // A key released while another window has the focus may never report its KeyUp, which
        // would leave the eye moving by itself.
        held.clear();
        if (audio) audio->WithMixer([&](engine::AudioMixer& m) { m.SetAllPaused(!focused); });
      }
    }
    const auto now = std::chrono::steady_clock::now();
    // A stall moves the scene by at most 0.1 s: after a 2 s hang the step is still 0.1.
    const float real = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    // With a frame count the step ignores both the clock and the focus: frame 60 is drawn at about
    // 1.0 s on any machine.
    const float dt = options.frames > 0 ? 1.0f / 60.0f : (focused ? real : 0.0f);
    time += dt;
    const auto axis = [&](const char* plus, const char* plusAlt, const char* minus, const char* minusAlt) {
      // Two keys for one direction count once and opposite directions cancel: W with UpArrow gives
      // 1, W with S gives 0. E and Q have no second key, so their names are passed twice.
      return static_cast<float>(held.count(plus) + held.count(plusAlt) > 0) - static_cast<float>(held.count(minus) + held.count(minusAlt) > 0);
    };
    scene.Steer(axis("W", "UpArrow", "S", "DownArrow"), axis("D", "RightArrow", "A", "LeftArrow"), axis("E", "E", "Q", "Q"), dt);

    // Read after the events, so a resize or an F11 switch handled above is taken into account in
    // this frame.
    const int w = window->Width(), h = window->Height();
    renderer->Render(scene.Frame(time, w, h), w, h);
    if (options.frames > 0 && frame >= options.frames) {
      running = false;
      if (!options.screenshot.empty()) {
        // The picture is read before SwapBuffers, because the back buffer's contents are undefined
        // after a swap.
        if (!engine::WritePng(engine::ReadFramebuffer(w, h), options.screenshot, &error)) {
          engine::Log::Error(error);
          return 1;
        }
        engine::Log::Summary("desktop demo: wrote " + options.screenshot);
      }
    }
    window->SwapBuffers();
  }
  return 0;
}
