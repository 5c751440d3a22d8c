#include "engine/core/WorkerThread.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

struct WorkerThread::Pending {
  std::function<void()> work;  // empty once it ran
  void Run() {
    if (!work) return;
    auto run = std::move(work);
    work = nullptr;
    run();
  }
};

WorkerThread::WorkerThread(std::function<void()> work) : pending_(std::make_shared<Pending>()) {
  pending_->work = std::move(work);
  // The timer holds its own reference: the work may outlive this handle.
  auto* held = new std::shared_ptr<Pending>(pending_);
  emscripten_async_call(
      [](void* arg) {
        std::unique_ptr<std::shared_ptr<Pending>> p(static_cast<std::shared_ptr<Pending>*>(arg));
        (*p)->Run();
      },
      held, 0);
}

WorkerThread::~WorkerThread() {
  if (joinable()) join();
}

bool WorkerThread::joinable() const { return pending_ != nullptr; }

void WorkerThread::join() {
  if (!pending_) return;
  pending_->Run();
  pending_.reset();
}

#else

WorkerThread::WorkerThread(std::function<void()> work) : thread_(std::move(work)) {}

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) thread_.join();
}

bool WorkerThread::joinable() const { return thread_.joinable(); }
void WorkerThread::join() { thread_.join(); }

#endif

}  // namespace engine
