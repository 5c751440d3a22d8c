/*
 * Checks the desktop notification service and the switch that puts another service in its place. A
 * notification's status follows from its time: one due in the past counts as delivered at once, a
 * future one as scheduled, and the two cancel calls differ in which of these they remove. The
 * service in use belongs to the current world, so a nested world gets its own.
 */
#include "engine/platform/Notifications.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
using engine::DesktopNotifications;
using engine::LocalNotification;
using engine::LogCapture;
using engine::NotificationService;
using engine::NotificationStatus;
using namespace std::chrono_literals;

TEST(DesktopNotificationsTest, SchedulesOnRegisteredChannelsAndCancels) {
  DesktopNotifications service;
  const auto now = std::chrono::system_clock::now();
  platform_test::QuietLog quiet;
  LogCapture log;
  EXPECT_EQ(service.Schedule({"channel_id", "Come back", "Your fleet awaits", now + 2h}),
            NotificationService::kNoNotification);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.HasFragment("\"channel_id\""));

  service.RegisterChannel({"channel_id", "Notification Channel", "Reminder notifications"});
  // Cleared so that the two lines counted below come from the two Schedule calls alone.
  log.Clear();
  const int later = service.Schedule({"channel_id", "Come back", "Your fleet awaits", now + 2h});
  // A time already past gives a delivered notification without any waiting.
  const int earlier = service.Schedule({"channel_id", "Old", "From a past launch", now - 1h});
  EXPECT_GT(later, 0);
  EXPECT_NE(later, earlier);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.HasFragment("Come back"));
  // Pins the number behind Scheduled, the state this same id is shown to have further down.
  EXPECT_EQ(static_cast<int>(service.Status(later)), 1);
  EXPECT_EQ(service.Status(earlier), NotificationStatus::Delivered);

  service.CancelAllDisplayed();
  // Unknown is what a removed id reports.
  EXPECT_EQ(service.Status(earlier), NotificationStatus::Unknown);
  EXPECT_EQ(service.Status(later), NotificationStatus::Scheduled);
  service.CancelAll();
  EXPECT_EQ(service.Status(later), NotificationStatus::Unknown);
  EXPECT_TRUE(service.Entries().empty());
}

TEST(NotificationsTest, ARealServiceReplacesTheStandIn) {
  engine::World world;
  struct Counting : NotificationService {
    void RegisterChannel(const engine::NotificationChannel&) override {}
    int Schedule(const LocalNotification&) override { return ++scheduled; }
    NotificationStatus Status(int) const override { return NotificationStatus::Scheduled; }
    void CancelAllDisplayed() override {}
    void CancelAll() override {}
    int scheduled = 0;
  };
  auto owned = std::make_unique<Counting>();
  // SetService takes ownership, so this pointer is good only until the service is replaced.
  Counting* counting = owned.get();
  engine::Notifications::SetService(std::move(owned));
  engine::Notifications::Service().Schedule({"channel_id", "t", "x", std::chrono::system_clock::now()});
  EXPECT_EQ(counting->scheduled, 1);
  {
    engine::World fresh;  // a new game starts with the stand-in
    EXPECT_NE(dynamic_cast<DesktopNotifications*>(&engine::Notifications::Service()), nullptr);
  }
  // Ending the inner world brings back the outer world's service, the very same object.
  EXPECT_EQ(&engine::Notifications::Service(), counting);
  engine::Notifications::SetService(nullptr);
  EXPECT_NE(dynamic_cast<DesktopNotifications*>(&engine::Notifications::Service()), nullptr);
}

}  // namespace
