/*
 * Sends named events to the analytics service once the shared ready flag is set; a failed send is
 * logged and not retried.
 */
#include "game/services/CustomAnalytics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"

engine::PerWorld<ReadyFlag> CustomAnalytics::IsFireBaseOkToUse;

void CustomAnalytics::logDesignEvent(std::string_view eventName) {
  if (!IsFireBaseOkToUse.get().load()) {
    engine::Log::Trace(engine::LogLevel::Error, "Fire Base Not Ok To Use");
    return;
  }
  std::string name(eventName);
  // Works on a copy, so the caller's text is untouched: "level 3 won" is sent as "level_3_won".
  std::replace(name.begin(), name.end(), ' ', '_');
  std::optional<std::string> error = engine::Analytics::Service().LogEvent(name);
  engine::Log::Info("Analytics: " + name);
  if (error) engine::Log::Info("Analytics: Error in Analytics: " + *error);
}
