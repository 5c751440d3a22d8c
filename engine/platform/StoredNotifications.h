#pragma once
// Local notifications kept in a small SQLite file, so that a later launch sees what is still
// pending, as the phone's notification service would. While the game runs, notifications that come
// due are shown once (NotificationDisplay asks every second; the front end draws them) and then
// count as delivered. A phone build installs its real service instead. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/platform/Notifications.h"

namespace engine {

class StoredNotifications final : public NotificationService {
 public:
  // A file that cannot be used gets one error line; the notifications then live in memory.
  explicit StoredNotifications(std::string path);
  ~StoredNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  NotificationStatus Status(int id) const override;
  void CancelAllDisplayed() override;
  void CancelAll() override;

  struct Entry {
    int id;
    LocalNotification notification;
    bool shown;
  };
  std::vector<Entry> Entries() const;
  std::vector<NotificationChannel> Channels() const;
  // Marks the notifications due by `now` and not shown yet as shown, and returns them.
  std::vector<Entry> TakeDue(std::chrono::system_clock::time_point now);

  // Called for each notification shown while the game runs (the front end draws it).
  void SetShowHandler(std::function<void(const LocalNotification&)> handler) { showHandler_ = std::move(handler); }
  void ShowDue(std::chrono::system_clock::time_point now);

 private:
  struct Db;
  std::unique_ptr<Db> db_;
  std::function<void(const LocalNotification&)> showHandler_;
};

// Shows due notifications of an installed StoredNotifications, checking once a second.
class NotificationDisplay : public WorldSystem {
 public:
  void BeginFrame(float unscaledDt) override;

 private:
  float sinceCheck_ = 1;
};

}  // namespace engine
