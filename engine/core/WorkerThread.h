#pragma once
// A thread for work that a service answers "on a thread of its own" (the phone's consent and
// dependency checks and their stand-ins). On the desktop it is a std::thread. A web page without
// shared memory has no threads: there the work runs from a browser timer, after the frame that
// started it, and join() runs it at once if the timer has not yet come.
#include <functional>
#include <memory>
#include <thread>

namespace engine {

class WorkerThread {
 public:
  WorkerThread() = default;
  explicit WorkerThread(std::function<void()> work);
  WorkerThread(WorkerThread&&) noexcept = default;
  WorkerThread& operator=(WorkerThread&&) noexcept = default;
  ~WorkerThread();  // joins when still joinable (a std::thread would terminate)

  bool joinable() const;
  void join();

 private:
#if defined(__EMSCRIPTEN__)
  struct Pending;
  std::shared_ptr<Pending> pending_;
#else
  std::thread thread_;
#endif
};

}  // namespace engine
