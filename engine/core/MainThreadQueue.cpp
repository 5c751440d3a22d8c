/*
 * Passes tasks from worker threads to the main thread: Post appends under the mutex, and Drain
 * swaps the whole list out under the same mutex before running it.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/World.h"

namespace engine {

void MainThreadInbox::Post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

int MainThreadInbox::Drain() {
  std::vector<Task> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(tasks_);
  }
  // Run unlocked: a task may post more work.
  for (Task& task : ready)
    if (task) task();
  return static_cast<int>(ready.size());
}

MainThreadQueue& MainThreadQueue::Current() { return World::Current().GetSystem<MainThreadQueue>(); }

}  // namespace engine
