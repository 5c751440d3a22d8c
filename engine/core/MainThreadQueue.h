#pragma once
// Work that another thread hands to the main thread: a worker posts a task, and the frame loop runs
// it at the start of the next frame. Workers keep the Inbox (a shared pointer), never the queue or
// its world: a task posted after the world has gone is simply never run.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class MainThreadInbox {
 public:
  using Task = std::function<void()>;
  // Any thread.
  void Post(Task task);
  // Main thread: runs every task posted so far, in posting order; returns how many ran. Tasks
  // posted by a running task wait for the next call.
  int Drain();

 private:
  std::mutex mutex_;
  std::vector<Task> tasks_;
};

class MainThreadQueue : public WorldSystem {
 public:
  // The current world's queue (created on first use). Main thread.
  static MainThreadQueue& Current();

  const std::shared_ptr<MainThreadInbox>& inbox() const { return inbox_; }
  void Post(MainThreadInbox::Task task) { inbox_->Post(std::move(task)); }

  void BeginFrame(float) override { inbox_->Drain(); }
  int Order() const override { return -60; }  // before downloads, input and the game's frame

 private:
  std::shared_ptr<MainThreadInbox> inbox_ = std::make_shared<MainThreadInbox>();
};

}  // namespace engine
