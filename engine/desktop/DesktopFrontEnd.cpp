/*
 * Drives a world inside a window, one frame at a time. A frame pumps events into the input
 * devices, steps the world, draws its cameras with the UI and overlays on top, then mirrors its
 * sounds into the mixer. Run repeats that with a chosen time step, takes the screenshot and
 * presents; a caller may also call Frame and then Present itself. Impl holds the state these
 * share, above all the focus flag and the run in progress, which decide whether the world moves.
 * The GL objects depend on each other, so they are built and released in a fixed order.
 */
#include "engine/desktop/DesktopFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/desktop/AudioVoiceSync.h"
#include "engine/desktop/DesktopInputFeed.h"
#include "engine/desktop/DesktopTextureCache.h"
#include "engine/desktop/EventPump.h"
#include "engine/desktop/FramePacing.h"
#include "engine/desktop/FrameRateReadout.h"
#include "engine/desktop/PointerCapture.h"
#include "engine/desktop/ProblemPanel.h"
#include "engine/desktop/SaveNoticeStrip.h"
#include "engine/desktop/SceneFrameBuilder.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/SdlAudioOutput.h"
#include "engine/desktop/UiFrameBuilder.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/io/SceneFileWatch.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/VideoFile.h"
#include "engine/render/VideoPlayer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One playing film: its decoder and the texture its current picture sits in.
struct Film {
  std::unique_ptr<VideoDecoder> decoder;
  ImageData picture;
  TextureHandle texture;
  bool failed = false;
};

}  // namespace

struct DesktopFrontEnd::Impl {
  FrontEndSettings settings;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<EventPump> events;
  std::unique_ptr<SdlAudioOutput> audio;
  std::unique_ptr<DesktopTextureCache> textures;
  std::unique_ptr<SceneFrameBuilder> scene;
  std::unique_ptr<UiFrameBuilder> ui;
  AudioVoiceSync voices;
  PointerCapture pointer;
  FrameRateReadout frameRate;
  Clock::time_point lastFrame;  // when the last frame began, for the frame-rate readout
  std::map<std::uint64_t, Film> films;  // by the player's object id
  FrameTimes times;
  bool focused = true;
  bool holdWhenUnfocused = true;  // off for fixed-step runs, whose pictures must not depend on focus
  // Borrowed from whoever attached it, so it must stay alive until it is replaced or cleared.
  const FrontEndRun* run = nullptr;  // the run in progress
  int frameCount = 0;
  std::unique_ptr<SceneFileWatch> watch;  // while the run watches the scene files
  Clock::time_point lastLook;

  // The wall clock paces the looks: this is the front end, outside the game's frames.
  void LookAtSceneFiles(World& world) {
    // Without a watching run the watch is dropped, so a later run starts afresh.
    if (!run || !run->watchSceneFiles) {
      watch.reset();
      return;
    }
    const auto now = Clock::now();
    // A new watch polls at once; after that, looks are at least one second apart.
    if (!watch) watch = std::make_unique<SceneFileWatch>();
    else if (Seconds(lastLook, now) < 1.0) return;
    watch->Poll(&world.GetSystem<SceneLoader>());
    lastLook = now;
  }

  void DrawProblems(std::vector<UiDraw>& ui, int width, int height) {
    if (!watch || watch->problems().empty()) return;
    const TextHeight measure = [&](std::string_view text, float size, bool bold, float wrapWidth) {
      return renderer->MeasureText(text, size, bold, wrapWidth).height;
    };
    AppendProblemPanel(watch->problems(), width, height, measure, ui);
  }

  ~Impl() {
    // Deleting textures acts on the current GL context, so this window's must be current first.
    // The null checks here matter because Open also destroys a half-built Impl when a step fails.
    if (window) window->MakeCurrent();
    if (audio) audio->WithMixer([&](AudioMixer& m) { voices.StopAll(m); });
    for (auto& [id, film] : films) renderer->DestroyTexture(film.texture);
    // The caches hold renderer resources: release them while the GL context still exists.
    ui.reset();
    // The builders were given references to the texture cache and the renderer, so they go before
    // both.
    scene.reset();
    textures.reset();
    renderer.reset();
  }

  // Returns false when the window was closed.
  bool PumpEvents(World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    const int height = window->Height();
    bool open = true;
    for (const DesktopEvent& e : events->Poll()) {
      switch (e.type) {
        case DesktopEvent::Type::Quit:
          Application::NotifyQuit();
          world.NotifyApplicationQuit();
          // The loop goes on after a quit, so the rest of the batch still reaches the input
          // devices.
          open = false;
          break;
        case DesktopEvent::Type::FocusLost:
        case DesktopEvent::Type::FocusGained: {
          const bool now = e.type == DesktopEvent::Type::FocusGained;
          // A repeated notice of the same state is dropped, so listeners hear only real changes.
          if (now == focused) break;
          focused = now;
          // The run's own listener hears every change, even when the world is kept from hearing it
          // below.
          if (run && run->onFocus) run->onFocus(focused);
          if (run && !run->worldHearsFocus) break;
          Application::NotifyFocus(focused);
          Application::NotifyPause(!focused);
          world.NotifyApplicationFocus(focused);
          world.NotifyApplicationPause(!focused);
          break;
        }
        case DesktopEvent::Type::Resized:
          // A window of zero size is reported as 1 by 1, so game code that divides by width or
          // height does not divide by zero.
          Screen::SetSize(std::max(e.width, 1), std::max(e.height, 1));
          break;
        case DesktopEvent::Type::KeyDown:
          // F11 switches between the window and the whole screen, as desktop games do.
          if (e.key == "F11" && !e.repeat) {
            window->SetFullscreen(!window->IsFullscreen());
            // Screen must be told as well: Frame compares it with the window later and would
            // otherwise undo the switch.
            Screen::SetFullScreen(window->IsFullscreen());
          }
          break;
        default:
          break;
      }
      // Each event passes through here whatever the switch did with it, so F11 is also seen by the
      // game's input.
      pointer.Notice(e);
      frameRate.Notice(e);
      DesktopEvent fed = e;
      if (pointer.held() && (e.type == DesktopEvent::Type::MouseMove || e.type == DesktopEvent::Type::MouseButtonDown ||
                             e.type == DesktopEvent::Type::MouseButtonUp)) {
        // While the pointer is held, mouse events report the middle of the window, 640 by 360 in
        // one of 1280 by 720. The movement in dx and dy is passed on unchanged.
        fed.x = static_cast<float>(window->Width()) * 0.5f;
        fed.y = static_cast<float>(height) * 0.5f;
      }
      FeedInput(fed, input.devices(), height);
    }
    return open;
  }

  void DrawFilms(RenderFrame& top, int width, int height) {
    for (VideoPlayer* player : FindObjectsOfType<VideoPlayer>()) {
      if (!player->isActiveAndEnabled() || !player->isPlaying()) continue;
      // The generation fills the high 32 bits and the index the low ones: generation 3, index 5
      // gives 0x300000005. A player that reuses an index therefore gets its own Film.
      const std::uint64_t key = (static_cast<std::uint64_t>(player->id().generation) << 32) | player->id().index;
      Film& film = films[key];
      // The failed flag keeps a film that cannot be opened from being tried, and logged, again on
      // every frame.
      if (!film.decoder && !film.failed) {
        std::string error;
        film.decoder = VideoDecoder::Open(player->filePath(), &error);
        if (!film.decoder) {
          film.failed = true;
          Log::Error("video " + player->clip + " is not shown: " + error);
        }
      }
      UiDraw backdrop;
      backdrop.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
      backdrop.color = {player->backgroundColor.r, player->backgroundColor.g, player->backgroundColor.b, 1};
      // The backdrop is added before the decoder is checked, so a film that failed to open still
      // fills the window with its background color.
      top.ui.push_back(backdrop);
      if (!film.decoder) continue;
      // When the decoder delivers no picture this time, the last uploaded texture is drawn again.
      if (film.decoder->FrameAt(player->time(), film.picture) && film.picture.IsValid()) {
        if (!renderer->UpdateTexture(film.texture, film.picture))
          film.texture = renderer->CreateTexture(film.picture, {true, false, false}, player->clip);
      }
      if (film.texture.IsNone() || film.picture.width <= 0) continue;
      // Fit the picture inside the window, keeping its proportions.
      const float scale = std::min(static_cast<float>(width) / film.picture.width, static_cast<float>(height) / film.picture.height);
      // A 640 by 480 film in a 1280 by 720 window has ratios 2 and 1.5; the smaller wins, giving
      // 960 by 720 at x 160, y 0.
      const float w = film.picture.width * scale, h = film.picture.height * scale;
      UiDraw picture;
      picture.rect = {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
      picture.texture = film.texture;
      top.ui.push_back(picture);
    }
  }

  void Draw(int width, int height) {
    std::vector<RenderFrame> frames = scene->Build(width, height);
    if (frames.empty()) {
      // No camera: an empty backdrop, so the UI still shows.
      RenderFrame empty;
      empty.sky.enabled = false;
      empty.camera.background = {0, 0, 0, 1};
      frames.push_back(std::move(empty));
    }
    // Everything flat goes into the last frame's list, because the frames are rendered in order
    // and the last lands on top. The UI goes in first, then films, problems, the frame rate and
    // the save notice.
    ui->Build(frames.back().ui, height);
    DrawFilms(frames.back(), width, height);
    DrawProblems(frames.back().ui, width, height);
    frameRate.Append(width, height, frames.back().ui);
    AppendSaveNoticeStrip(PlayerPrefs::SaveNotice(), width, height, frames.back().ui);
    for (const RenderFrame& f : frames) renderer->Render(f, width, height);
  }
};

DesktopFrontEnd::DesktopFrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopFrontEnd::~DesktopFrontEnd() = default;

// Returns null with *error filled by the window or the renderer, the two parts it cannot do
// without. Sound is optional: a failure there is logged and audio stays null.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const FrontEndSettings& settings, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->window = DesktopWindow::Open(settings.window, error);
  if (!impl->window) return nullptr;
  impl->renderer = GlRenderer::Create(settings.fontDirectory, error);
  if (!impl->renderer) return nullptr;
  impl->events = std::make_unique<EventPump>();
  if (settings.sound) {
    std::string why;
    impl->audio = SdlAudioOutput::Open(&why);
    if (!impl->audio) Log::Warning(why + "; the game runs without sound");
  }
  impl->textures = std::make_unique<DesktopTextureCache>(*impl->renderer);
  impl->scene = std::make_unique<SceneFrameBuilder>(*impl->renderer, *impl->textures);
  impl->scene->SetQuality(settings.quality);
  impl->ui = std::make_unique<UiFrameBuilder>(*impl->renderer, *impl->textures);
  // The screen belongs to a world; each frame tells its world the window's size again.
  if (World::HasCurrent()) {
    impl->window->SetScreenSaverAllowed(!Screen::NeverSleep());
    Screen::SetSize(impl->window->Width(), impl->window->Height());
    Screen::SetFullScreen(impl->window->IsFullscreen());
  }
  return std::unique_ptr<DesktopFrontEnd>(new DesktopFrontEnd(std::move(impl)));
}

bool DesktopFrontEnd::Frame(World& world, float dt) {
  Impl& r = *impl_;
  r.window->MakeCurrent();
  // The readout counts the wall clock between frames: what the player sees, whatever the game's step.
  const auto began = Clock::now();
  // A default time point means there is no earlier frame, so the first frame has no interval to
  // count.
  if (r.lastFrame != Clock::time_point{}) r.frameRate.Count(Seconds(r.lastFrame, began));
  r.lastFrame = began;
  // A closed window ends the frame here, with no step, drawing or sound update.
  if (!r.PumpEvents(world)) return false;
  // The game's settings may ask for the whole screen or the window.
  if (Screen::FullScreen() != r.window->IsFullscreen()) r.window->SetFullscreen(Screen::FullScreen());
  // Measured after the full-screen switch above, so the world and the drawing below use the same
  // new size.
  const int width = r.window->Width(), height = r.window->Height();
  Screen::SetSize(std::max(width, 1), std::max(height, 1));

  const auto t0 = Clock::now();
  // Unfocused, the world holds still: no game time passes and its sounds wait.
  const bool hold = !r.focused && r.holdWhenUnfocused;
  bool stepped = true;
  if (!hold) {
    // A recorded play's step function replaces World::Step entirely. If it returns false, this
    // frame is still drawn before the run ends.
    if (r.run && r.run->step) stepped = r.run->step(world, dt);
    else world.Step(dt);
  }
  const auto t1 = Clock::now();
  // Chosen after the step, so a cursor lock the game has just set or lifted applies in this same
  // frame.
  const PointerMode pointer = r.pointer.Choose(Cursor::lockState, Cursor::visible, r.focused, world.time().timeScale == 0);
  r.window->SetPointer(pointer.relative, pointer.confined, pointer.shown);
  r.LookAtSceneFiles(world);
  r.Draw(width, height);
  if (r.settings.timeGpu) r.renderer->Finish();
  const auto t2 = Clock::now();
  if (r.audio) {
    AudioSystem& sounds = world.GetSystem<AudioSystem>();
    r.audio->WithMixer([&](AudioMixer& m) {
      // Voices and the global pause change under one lock, so the sound device cannot mix between
      // them and let a new sound slip out while the world is held.
      r.voices.Sync(sounds.Voices(), m);
      m.SetAllPaused(hold);
    });
  }
  // Now and then, free the uploads of meshes and pictures that nobody holds any more.
  if (++r.frameCount % 120 == 0) {
    r.scene->Collect();
    r.textures->Collect();
  }
  r.times.update = Seconds(t0, t1);
  r.times.draw = Seconds(t1, t2);
  // A quit requested during the step also ends the run, but only after this frame is complete.
  return stepped && !Application::IsQuitRequested();
}

// Kept apart from Frame so that a screenshot can be read before the swap. It adds to the draw time
// that Frame has just set, so call it once after each Frame.
void DesktopFrontEnd::Present() {
  const auto t0 = Clock::now();
  impl_->window->SwapBuffers();
  impl_->times.draw += Seconds(t0, Clock::now());
}

bool DesktopFrontEnd::SaveScreenshot(const std::string& path, std::string* error) {
  return WritePng(ReadFramebuffer(impl_->window->Width(), impl_->window->Height()), path, error);
}

// Pass null to detach. Without a run the world holds still when unfocused; a fixed step, or a run
// whose world does not hear the focus, keeps it playing.
void DesktopFrontEnd::Attach(const FrontEndRun* run, bool fixedStep) {
  // A replay's world plays on whatever the window's focus: its recording says when it had none.
  impl_->holdWhenUnfocused = !fixedStep && (!run || run->worldHearsFocus);
  impl_->run = run;
  impl_->watch.reset();  // a run's first frame takes its own first look at the scene files
}

int DesktopFrontEnd::Run(World& world, const FrontEndRun& run) {
  // Zero frames with a screenshot path means one frame; zero without a path means no limit.
  const int frames = run.frames > 0 ? run.frames : (run.screenshot.empty() ? 0 : 1);
  // An endless run uses measured time even if fixedStep is set.
  const bool fixed = frames > 0 && run.fixedStep;
  Attach(&run, fixed);
  struct Forget {
    Impl& impl;
    // Clears the borrowed pointer on every way out, exceptions included, since the caller's run
    // may not outlive this call.
    ~Forget() { impl.run = nullptr; }
  } forget{*impl_};
  auto last = Clock::now();
  for (int frame = 1;; ++frame) {
    const auto now = Clock::now();
    // A stall counts as at most a quarter of a second, so a 5 s hang does not become one 5 s step.
    const float measured = static_cast<float>(std::min(Seconds(last, now), 0.25));
    // The refresh rate only matters when vsync ties frames to it; otherwise 0 is passed.
    const int refresh = impl_->settings.window.vsync ? impl_->window->RefreshRate() : 0;
    const float dt = fixed ? 1.0f / 60.0f : PacedFrameTime(measured, refresh);
    last = now;
    const bool going = Frame(world, dt);
    const bool lastFrame = !going || (frames > 0 && frame >= frames);
    if (lastFrame && !run.screenshot.empty()) {
      std::string error;
      if (!SaveScreenshot(run.screenshot, &error)) {
        Log::Error(error);
        // A failed screenshot ends the run with code 1, without presenting the frame.
        return 1;
      }
      Log::Summary("screenshot written to " + run.screenshot);
    }
    Present();
    if (lastFrame) return 0;
    // Unfocused, or with a frame rate to keep and no vsync doing it: do not spin.
    const int target = Time::targetFrameRate();
    if (!impl_->focused && impl_->holdWhenUnfocused) {
      // The loop still wakes up to 20 times a second, so regained focus or a closed window is
      // noticed quickly.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else if (target > 0 && !impl_->settings.window.vsync) {
      // Counted from the start of the frame, so its work is part of the interval: at a target of
      // 50 the next frame is due 20 ms after this one began. A time already past means no sleep.
      const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(next);
    }
  }
}

const FrameTimes& DesktopFrontEnd::LastFrameTimes() const { return impl_->times; }
bool DesktopFrontEnd::IsFocused() const { return impl_->focused; }

// Builds the renderer and all that depends on it again, keeping the window, events and sound.
// After a false return there is no renderer and no builders, so no frame may be drawn until a
// later call succeeds. Playing films open their decoders again at the next draw.
bool DesktopFrontEnd::RemakeGraphics(std::string* error) {
  Impl& r = *impl_;
  r.window->MakeCurrent();
  // The old objects name nothing any more: dropped without being deleted one by one.
  r.films.clear();
  r.ui.reset();
  r.scene.reset();
  r.textures.reset();
  r.renderer.reset();
  r.renderer = GlRenderer::Create(r.settings.fontDirectory, error);
  if (!r.renderer) return false;
  r.textures = std::make_unique<DesktopTextureCache>(*r.renderer);
  r.scene = std::make_unique<SceneFrameBuilder>(*r.renderer, *r.textures);
  // The new builder knows nothing of the old one's quality, so it is set again.
  r.scene->SetQuality(r.settings.quality);
  r.ui = std::make_unique<UiFrameBuilder>(*r.renderer, *r.textures);
  return true;
}
DesktopWindow& DesktopFrontEnd::window() { return *impl_->window; }
// The reference goes stale when RemakeGraphics runs, so fetch it again afterwards.
GlRenderer& DesktopFrontEnd::renderer() { return *impl_->renderer; }

}  // namespace engine
