/*
 * Stores the ad personalisation answer in the user settings and passes each new one to the
 * listeners registered in the current world.
 */
#include "game/menus/AdConsentChoice.h"

#include <map>

#include "engine/platform/UserSettings.h"

namespace {
struct Listeners {
  std::map<int, std::function<void(bool)>> byId;  // in the order they were added
  int next = 1;
};
engine::PerWorld<Listeners> listeners;
}  // namespace

std::optional<bool> AdConsentChoice::Answer() { return engine::UserSettings::GetBool("ads", "personalised"); }

void AdConsentChoice::Set(bool personalised) {
  engine::UserSettings::SetBool("ads", "personalised", personalised);
  const auto copy = listeners.get().byId;  // a listener may remove itself
  for (const auto& [id, fn] : copy) fn(personalised);
}

int AdConsentChoice::AddListener(std::function<void(bool)> listener) {
  Listeners& l = listeners.get();
  // Ids only go up, so map order is registration order and a removed id is not handed out again.
  l.byId[l.next] = std::move(listener);
  return l.next++;
}

void AdConsentChoice::RemoveListener(int id) { listeners.get().byId.erase(id); }
