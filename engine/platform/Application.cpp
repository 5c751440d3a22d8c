/*
 * Keeps one application state per world and implements the static Application calls on top of it.
 * Notifications from the front end update that state and then go through Dispatch to the
 * subscribed listeners, which are found by id so that the list may change during a call. OpenURL
 * checks the address, starts the opener unless headless, and records the address only once that
 * has succeeded. Quit merely raises a flag for the frame loop to read.
 */
#include "engine/platform/Application.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/platform/UrlCheck.h"

extern char** environ;

namespace engine {
namespace {
constexpr const char* kDefaultOpener = "xdg-open";

// These initial values are what a new world starts with and what Reset returns to. The listener
// pointers are not owned.
struct ApplicationState {
  std::vector<std::pair<std::uint64_t, ApplicationListener*>> listeners;
  bool quitRequested = false;
  bool paused = false;
  bool focused = true;
  bool headless = false;
  std::string lastUrl;
  std::string opener = kDefaultOpener;
  RuntimePlatform platform = BuildPlatform();
  std::string identifier{Application::kDefaultIdentifier};
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// The application as the current World's game sees it.
const PerWorld<ApplicationState> kApplication;
ApplicationState& State() { return kApplication.get(); }

// Subscription ids are unique in the process, so one that outlives its world (or is reset while
// another world is current) can never unsubscribe a stranger.
std::atomic<std::uint64_t> nextSubscriptionId{1};

// State and listener are looked up again for each id, because a call may grow or shrink the vector
// and invalidate iterators. With ids 1, 2, 3, if listener 1 unsubscribes 2, the search for 2 finds
// nothing and 3 is called next; an id 4 added meanwhile is not in the copy.
template <typename Call>
void Dispatch(Call call) {
  // Listeners may subscribe or unsubscribe from inside a call: walk a copy of the ids.
  std::vector<std::uint64_t> ids;
  for (const auto& entry : State().listeners) ids.push_back(entry.first);
  for (const std::uint64_t id : ids) {
    const auto& listeners = State().listeners;
    auto it = std::find_if(listeners.begin(), listeners.end(), [&](const auto& e) { return e.first == id; });
    if (it != listeners.end()) call(*it->second);
  }
}

// Walks the segments between dots. "com.naval.game" yields three and passes; "game" yields one and
// fails.
bool IsValidIdentifier(std::string_view id) {
  int segments = 0;
  std::size_t start = 0;
  // The <= lets a trailing dot be seen: in "com.naval." start reaches 10, the length, and the
  // empty segment there is rejected. An empty identifier fails the same way.
  while (start <= id.size()) {
    std::size_t end = id.find('.', start);
    if (end == std::string_view::npos) end = id.size();
    const std::string_view segment = id.substr(start, end - start);
    if (segment.empty()) return false;
    for (std::size_t i = 0; i < segment.size(); ++i) {
      const char c = segment[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      const bool digit = c >= '0' && c <= '9';
      if (i == 0 ? !letter : !(letter || digit || c == '_')) return false;
    }
    ++segments;
    start = end + 1;
  }
  return segments >= 2;
}

#if defined(__EMSCRIPTEN__)
// In a web page the browser opens the address in a new tab (the address passed the checks above).
bool StartOpener(const std::string&, const std::string& url, std::string&) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}
#else
// Starts `program url` without a shell, in its own process group so that Ctrl-C in the game's
// terminal does not close the browser. A detached thread reaps it, so no zombie is left.
bool StartOpener(const std::string& program, const std::string& url, std::string& error) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child would otherwise inherit the game's blocked and ignored signals, so it gets an empty
  // mask and default handling for the four signals below.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Group 0 means a new process group whose id is the child's own pid.
  posix_spawnattr_setpgroup(&attr, 0);
  // Attributes set above take effect only when their flag is given here.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  // argv wants writable char pointers, hence the local copies. The address travels as a single
  // argument, so characters special to a shell have no effect.
  std::string arg0 = program;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  // Searches PATH for the program and returns the error number directly rather than through errno,
  // which is why rc goes to strerror.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  // The pid is captured by value because the thread outlives this function. A wait interrupted by
  // a signal is retried.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif
}  // namespace

ApplicationSubscription& ApplicationSubscription::operator=(ApplicationSubscription&& other) noexcept {
  // Without this check, assigning a subscription to itself would unsubscribe it.
  if (this != &other) {
    // Ends the subscription held so far before taking over the other's id.
    Reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ApplicationSubscription::Reset() {
  // The id is cleared as it is handed over, so a second Reset, or the destructor after one, does
  // nothing.
  if (id_ != 0) Application::Unsubscribe(std::exchange(id_, 0));
}

// Stores only the listener's address, so the listener must live as long as the returned
// subscription. Dropping the result unsubscribes at once.
ApplicationSubscription Application::Subscribe(ApplicationListener& listener) {
  ApplicationState& s = State();
  const std::uint64_t id = nextSubscriptionId.fetch_add(1, std::memory_order_relaxed);
  s.listeners.emplace_back(id, &listener);
  return ApplicationSubscription(id);
}

void Application::Unsubscribe(std::uint64_t id) {
  if (!World::HasCurrent()) return;  // its world is gone, and the listeners with it
  std::erase_if(State().listeners, [id](const auto& e) { return e.first == id; });
}

void Application::NotifyPause(bool paused) {
  if (State().paused == paused) return;
  // Set before dispatching, so a listener that asks IsPaused sees the new value and a repeated
  // notification from inside a call stops at the check above.
  State().paused = paused;
  Dispatch([paused](ApplicationListener& l) { l.OnApplicationPause(paused); });
}

void Application::NotifyFocus(bool focused) {
  // Focus starts as true, so a first NotifyFocus(true) reaches no listener.
  if (State().focused == focused) return;
  State().focused = focused;
  Dispatch([focused](ApplicationListener& l) { l.OnApplicationFocus(focused); });
}

// Keeps no record of having fired: each call notifies the listeners again, whether or not Quit was
// called.
void Application::NotifyQuit() {
  Dispatch([](ApplicationListener& l) { l.OnApplicationQuit(); });
}

bool Application::IsPaused() { return State().paused; }
bool Application::IsFocused() { return State().focused; }

void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }

bool Application::OpenURL(std::string_view url) {
  // The scheme list is the complete set that gets through; a refused address is logged in
  // printable form and leaves LastOpenedURL unchanged.
  if (auto problem = url::Problem(url, {"http", "https", "market", "itms-apps"})) {
    Log::Error("open URL: refused \"" + url::Printable(url) + "\": " + *problem);
    return false;
  }
  ApplicationState& s = State();
  std::string error;
  // Headless skips the opener through the short circuit, so the address is still checked and
  // recorded as opened.
  if (!s.headless && !StartOpener(s.opener, std::string(url), error)) {
    Log::Error("open URL: " + error + " (for \"" + std::string(url) + "\")");
    return false;
  }
  s.lastUrl = url;
  return true;
}

void Application::SetHeadless(bool headless) { State().headless = headless; }
bool Application::IsHeadless() { return State().headless; }
// Refers to the live state, so the text changes with the next accepted address or a Reset; copy it
// to keep it.
const std::string& Application::LastOpenedURL() { return State().lastUrl; }
void Application::SetUrlOpener(std::string program) { State().opener = std::move(program); }

RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

const std::string& Application::Identifier() { return State().identifier; }

void Application::SetIdentifier(std::string identifier) {
  // A rejected identifier leaves the previous one in place.
  if (!IsValidIdentifier(identifier)) {
    Log::Error("application: ignoring identifier \"" + url::Printable(identifier) +
               "\" (expected dot-separated names such as com.naval.game)");
    return;
  }
  State().identifier = std::move(identifier);
}

NetworkReachability Application::InternetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

// The listeners are set aside because assigning a fresh state would drop them while their
// subscriptions still hold ids. Headless mode and the chosen opener do return to their defaults,
// so a test that needs them must set them again afterwards.
void Application::Reset() {
  ApplicationState& s = State();
  auto listeners = std::move(s.listeners);
  s = ApplicationState{};
  s.listeners = std::move(listeners);
}

}  // namespace engine
