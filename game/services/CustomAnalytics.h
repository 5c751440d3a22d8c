#pragma once
// The one door to analytics for game code. Events sent before the analytics service reported
// itself ready are dropped with an error line, never queued.
#include <atomic>
#include <string_view>

#include "engine/core/PerWorld.h"

class CustomAnalytics {
 public:
  CustomAnalytics() = delete;

  // Set once the services' start-up check reported them available; never cleared. One per World.
  // A worker thread may set it (hence atomic) through a reference taken on the main thread:
  //   std::atomic<bool>& ready = CustomAnalytics::IsFireBaseOkToUse.get();  // then ready = true
  static engine::PerWorld<std::atomic<bool>> IsFireBaseOkToUse;

  // Reports one named design event (spaces become underscores).
  static void logDesignEvent(std::string_view eventName);
};
