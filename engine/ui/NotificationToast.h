#pragma once
// The desktop's way of showing a local notification that comes due while the game runs: a
// banner at the top of the screen with its title and text, for a few seconds of real time.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

class NotificationToast : public Behaviour {
  NAVAL_COMPONENT(NotificationToast, Behaviour)

 public:
  static constexpr float kShownSeconds = 5;

  // Shows `title` and `text` (replacing a toast still up).
  void Show(const std::string& title, const std::string& text);
  void Update() override;

 private:
  double hideAt_ = 0;
};

// Shows the due notifications of an installed StoredNotifications as toasts.
void InstallNotificationToasts();

}  // namespace engine
