#pragma once
// Local notifications: reminders the system shows at a set time, even when the game is not
// running. NotificationService is what the game talks to; the desktop stand-in keeps them in
// memory and writes one log line per schedule, and a phone build installs the real service with
// Notifications::SetService. Each World has its own service. Main thread only.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
};

// The numbers match what the phone services report; 1 means scheduled.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

class NotificationService {
 public:
  // Identifiers returned by Schedule are positive; this one means nothing was scheduled.
  static constexpr int kNoNotification = 0;

  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's identifier, or kNoNotification (with an error line) when its
  // channel is not registered.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual NotificationStatus Status(int id) const = 0;
  // Removes the notifications already shown (fire time passed).
  virtual void CancelAllDisplayed() = 0;
  // Removes every notification of the game, scheduled and shown.
  virtual void CancelAll() = 0;
};

// Desktop stand-in: nothing is shown; a notification counts as delivered once its fire time has
// passed.
class DesktopNotifications final : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  NotificationStatus Status(int id) const override;
  void CancelAllDisplayed() override;
  void CancelAll() override;

  struct Entry {
    int id;
    LocalNotification notification;
  };
  // Everything not cancelled, in scheduling order.
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

namespace Notifications {
// The installed service; a DesktopNotifications until SetService replaces it.
NotificationService& Service();
// Installs `service` (null: back to a fresh desktop stand-in).
void SetService(std::unique_ptr<NotificationService> service);
}  // namespace Notifications

}  // namespace engine
