#pragma once
// The one door to analytics for game code. Events sent before the analytics service reported
// itself ready are dropped with an error line, never queued.
#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/PerWorld.h"

// A flag that a worker thread may set: the worker keeps the shared atomic, never the World.
class ReadyFlag {
 public:
  ReadyFlag(bool value = false) : value_(std::make_shared<std::atomic<bool>>(value)) {}
  ReadyFlag(const ReadyFlag& other) : ReadyFlag(other.load()) {}
  ReadyFlag& operator=(const ReadyFlag& other) {
    value_->store(other.load());
    return *this;
  }
  bool load() const { return value_->load(std::memory_order_acquire); }
  explicit operator bool() const { return load(); }
  const std::shared_ptr<std::atomic<bool>>& Share() const { return value_; }

 private:
  std::shared_ptr<std::atomic<bool>> value_;
};

class CustomAnalytics {
 public:
  CustomAnalytics() = delete;

  // Set once the services' start-up check reported them available; never cleared. One per World.
  // The check's worker thread sets it through Share(), which stays valid even if the World (and
  // its slot) is gone before the worker gets there.
  static engine::PerWorld<ReadyFlag> IsFireBaseOkToUse;

  // Reports one named design event (spaces become underscores). Main thread.
  static void logDesignEvent(std::string_view eventName);
};
