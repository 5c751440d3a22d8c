#pragma once
// The one door to analytics for game code. Events sent before the analytics service reported
// itself ready are dropped with an error line, never queued.
#include <atomic>
#include <string_view>

class CustomAnalytics {
 public:
  CustomAnalytics() = delete;

  // Set once the services' start-up check reported them available (possibly from a worker
  // thread, hence atomic); never cleared.
  static std::atomic<bool> IsFireBaseOkToUse;

  // Reports one named design event (spaces become underscores).
  static void logDesignEvent(std::string_view eventName);
};
