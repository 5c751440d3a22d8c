#include "game/services/CustomAnalytics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

engine::PerWorld<std::atomic<bool>> CustomAnalytics::IsFireBaseOkToUse;

void CustomAnalytics::logDesignEvent(std::string_view eventName) {
  if (!IsFireBaseOkToUse.get().load(std::memory_order_acquire)) {
    engine::Log::Error("Fire Base Not Ok To Use");
    return;
  }
  std::string name(eventName);
  std::replace(name.begin(), name.end(), ' ', '_');
  // The analytics service itself joins later; until then the event ends at the log.
  engine::Log::Info("Analytics: " + name);
}
