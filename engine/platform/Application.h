#pragma once
// Application services: the pause, focus and quit notifications the front end fires, the quit
// request the frame loop reads, opening web and store addresses with the system, and the
// application's identity (platform, identifier, network reachability).
//
// Desktop: OpenURL starts `xdg-open` directly (no shell) and does not wait for it. Headless
// (tests, servers): OpenURL only records the address. All of it belongs to the current World
// (a quit asked by one game ends that game's loop only). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RuntimePlatform.h"

namespace engine {

// Implement the calls you need; register with Application::Subscribe.
class ApplicationListener {
 public:
  virtual ~ApplicationListener() = default;
  // The game went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // The game is about to end (after Quit() or a close request); save here.
  virtual void OnApplicationQuit() {}
};

// Keeps a listener registered while it lives; make it a member of the listener so that no
// notification can reach a destroyed object.
class ApplicationSubscription {
 public:
  ApplicationSubscription() = default;
  ~ApplicationSubscription() { Reset(); }
  ApplicationSubscription(ApplicationSubscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  ApplicationSubscription& operator=(ApplicationSubscription&& other) noexcept;
  ApplicationSubscription(const ApplicationSubscription&) = delete;
  ApplicationSubscription& operator=(const ApplicationSubscription&) = delete;

  void Reset();
  bool Active() const { return id_ != 0; }

 private:
  friend class Application;
  explicit ApplicationSubscription(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class Application {
 public:
  Application() = delete;

  static constexpr std::string_view kDefaultIdentifier = "com.naval.game";

  // Listeners are called in the order they subscribed. One that subscribes during a
  // notification hears the next one; one that unsubscribes is not called again.
  [[nodiscard]] static ApplicationSubscription Subscribe(ApplicationListener& listener);

  // Fired by the front end. Pause and focus notify only on a change of state.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  static void NotifyQuit();
  static bool IsPaused();
  static bool IsFocused();

  // Asks the frame loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();

  // Hands an http, https, market or itms-apps address to the system. A malformed address or any
  // other scheme gets one error line and returns false; so does a failed start of the opener.
  static bool OpenURL(std::string_view url);
  // Headless: record addresses instead of starting the opener.
  static void SetHeadless(bool headless);
  static bool IsHeadless();
  // The last address OpenURL accepted (empty when none).
  static const std::string& LastOpenedURL();
  // The program OpenURL starts with the address as its only argument, found on PATH.
  static void SetUrlOpener(std::string program);

  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);

  // Reverse-domain application identifier, as in store page addresses ("com.naval.game").
  // An identifier that is not dot-separated segments of letters, digits and '_' (each starting
  // with a letter, at least two) gets an error line and is ignored.
  static const std::string& Identifier();
  static void SetIdentifier(std::string identifier);

  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Back to a freshly started desktop application (listeners stay subscribed).
  static void Reset();

 private:
  friend class ApplicationSubscription;
  static void Unsubscribe(std::uint64_t id);
};

}  // namespace engine
