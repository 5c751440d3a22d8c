/*
 * Keeps notifications in memory and derives their state by comparing fire times with the system
 * clock, so no timer moves an entry from scheduled to delivered. Schedule accepts only channels
 * registered before it. The service sits in a per-world slot that is filled on first use.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {
namespace {
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

// The current World's service.
const PerWorld<std::unique_ptr<NotificationService>> kService;
std::unique_ptr<NotificationService>& Installed() {
  std::unique_ptr<NotificationService>& service = kService.get();
  if (!service) service = std::make_unique<DesktopNotifications>();
  return service;
}
}  // namespace

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  // Registering an id again overwrites its entry in place, which keeps channel ids unique.
  if (it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
}

int DesktopNotifications::Schedule(const LocalNotification& notification) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const auto& c) { return c.id == notification.channelId; });
  if (!known) {
    Log::Error("notifications: channel \"" + notification.channelId + "\" is not registered; \"" +
               notification.title + "\" not scheduled");
    return kNoNotification;
  }
  // Ids start at 1 and are not reused after a cancel, so an old id cannot come to mean a newer
  // notification.
  const int id = nextId_++;
  entries_.push_back({id, notification});
  Log::Info("notifications: scheduled #" + std::to_string(id) + " on \"" + notification.channelId + "\" for " +
            LocalTimeText(notification.fireTime) + ": \"" + notification.title + "\"");
  return id;
}

NotificationStatus DesktopNotifications::Status(int id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  // Cancelled ids end up here too, even if they had been delivered.
  if (it == entries_.end()) return NotificationStatus::Unknown;
  // A fire time equal to now counts as delivered, matching the <= in CancelAllDisplayed: an entry
  // for 10:00:00 is Scheduled at 09:59:59 and Delivered from 10:00:00.
  return it->notification.fireTime > std::chrono::system_clock::now() ? NotificationStatus::Scheduled
                                                                      : NotificationStatus::Delivered;
}

void DesktopNotifications::CancelAllDisplayed() {
  const auto now = std::chrono::system_clock::now();
  std::erase_if(entries_, [now](const Entry& e) { return e.notification.fireTime <= now; });
}

// Channels and the id counter survive, so scheduling can continue without registering again.
void DesktopNotifications::CancelAll() { entries_.clear(); }

NotificationService& Notifications::Service() { return *Installed(); }

void Notifications::SetService(std::unique_ptr<NotificationService> service) {
  // The old service is destroyed here along with its entries and channels, so references from
  // Service must be fetched again.
  Installed() = service ? std::move(service) : std::make_unique<DesktopNotifications>();
}

}  // namespace engine
