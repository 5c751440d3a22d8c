#pragma once
// The player's answer to whether ads may be personalised, as the settings panel asks it. Kept in
// the settings file ("ads": {"personalised": ...}), not with the progress, so erasing the progress
// does not change it. The advertising side reads Answer() when it starts and listens for changes.
#include <functional>
#include <optional>

#include "engine/core/PerWorld.h"

class AdConsentChoice {
 public:
  AdConsentChoice() = delete;

  // True: personalised ads; false: not personalised; none: never answered.
  static std::optional<bool> Answer();
  // Stores the answer and tells the listeners of the current World.
  static void Set(bool personalised);
  // Called with every new answer in the current World. Returns an id for RemoveListener.
  static int AddListener(std::function<void(bool)> listener);
  static void RemoveListener(int id);
};
