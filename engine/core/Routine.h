#pragma once
// Resumable routines on C++20 coroutines. A behaviour starts one with StartCoroutine and the
// routine waits with co_await:
//   Routine LevelManager::EndRoutine() {
//     co_await WaitForSeconds(1);   // game seconds: stands still while the time scale is 0
//     co_await NextFrame();         // one frame
//     co_await WaitUntil([this] { return ready; });
//     co_await OtherRoutine();      // runs another routine to its end
//   }
// A routine stops when its owner's object becomes inactive or is destroyed, and keeps running when
// only the owner is disabled.
#include <cstdint>
#include <functional>

#include "engine/core/StdCompat.h"  // <coroutine>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the frame over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it nested, to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine, for StopCoroutine. Zero is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
enum class WaitKind { Frame, GameSeconds, RealSeconds, Until, While, FixedUpdate, EndOfFrame };
// Records what the running routine waits for; defined by the world's scheduler.
void SuspendRunningRoutine(std::coroutine_handle<> h, WaitKind kind, double amount,
                           std::function<bool()> condition);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::Frame, 0, {});
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::GameSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::RealSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Checked once per frame, after Update.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::Until, 0, condition);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return !condition(); }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::While, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step (after its physics).
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::FixedUpdate, 0, {});
  }
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningRoutine(h, detail::WaitKind::EndOfFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
