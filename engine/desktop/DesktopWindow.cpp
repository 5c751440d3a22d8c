// Desktop backend: SDL2 window and OpenGL 3.3 core context.
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>
#include "engine/desktop/GlApi.h"

#include <algorithm>

namespace engine {

// Made only after SDL's video subsystem has started, so the destructor's SDL_QuitSubSystem pairs
// with exactly one successful SDL_InitSubSystem. Either handle may still be null when Open gives
// up halfway.
struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  // The pointer as last set (SetPointer).
  bool pointerSet = false, relative = false, confined = false, shown = true;
  ~Impl() {
    // Relative mouse mode belongs to SDL as a whole, not to this window, so it would outlive the
    // window if left on. The context then goes before the window it was made for, and the video
    // subsystem last.
    if (relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // From here on every early return destroys `impl`, which releases whatever was made so far; the
  // failure above returns before there is anything to give back.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes while creating the window and the context, so they must all be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#if defined(__EMSCRIPTEN__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->fullscreen = settings.fullscreen;
  // A width or height of zero or less becomes 1 pixel: 0 x 720 opens as 1 x 720.
  impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!impl->window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    if (error) *error = std::string("no OpenGL 3.3 core (or WebGL 2) context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The constructor is private, which std::make_unique cannot reach, hence the plain `new`.
  auto window = std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent. A
  // refusal is ignored and the window opens all the same.
  window->SetVsync(settings.vsync);
  return window;
}

void DesktopWindow::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void DesktopWindow::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

int DesktopWindow::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int DesktopWindow::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
  // The flag changes only when SDL accepts the switch, so after a refusal IsFullscreen still
  // reports the previous mode.
  if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = fullscreen;
}

bool DesktopWindow::IsFullscreen() const { return impl_->fullscreen; }

bool DesktopWindow::SetVsync(bool vsync) {
  if (!vsync) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive sync first (tears instead of stalling when a frame is late), then plain sync.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

int DesktopWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // A window that SDL can place on no display gives a negative index, which ends as 0 like a
  // failed mode query.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

std::string DesktopWindow::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void DesktopWindow::SetPointer(bool relative, bool confined, bool shown) {
  Impl& w = *impl_;
  // `pointerSet` lets the first call through even when it asks for the initial values (false,
  // false, true), since SDL's own state has not been set from here yet.
  if (w.pointerSet && w.relative == relative && w.confined == confined && w.shown == shown) return;
  w.pointerSet = true;
  w.relative = relative;
  w.confined = confined;
  w.shown = shown;
  SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
  // Relative mode overrides the other two wishes: (true, false, true) still grabs the window and
  // hides the cursor. The fields above keep the values as asked, so the comparison works on
  // requests, not on what was derived from them.
  SDL_SetWindowGrab(w.window, confined || relative ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(shown && !relative ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopWindow::SetScreenSaverAllowed(bool allowed) {
  if (allowed) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

bool DesktopWindow::DisplayAvailable(std::string* why) {
  // SDL counts starts of a subsystem, so this start and the quit below leave a window that is
  // already open undisturbed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("no display: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Copied before the quit, because the driver's name need not stay valid once the subsystem has
  // shut down.
  const std::string name = driver ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (name == "offscreen" || name == "dummy" || name.empty()) {
    if (why) *why = "no display (neither DISPLAY nor WAYLAND_DISPLAY leads to a screen)";
    return false;
  }
  return true;
}

std::string DesktopWindow::GlDescription() const {
  const auto text = [](GLenum what) {
    // glGetString returns null when it fails, for example with no current context; that part of
    // the text then reads "?".
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace engine
