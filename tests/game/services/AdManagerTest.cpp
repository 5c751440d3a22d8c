// The ad mediation manager's own rules: the reminder notification, the listener of rewarded shows,
// late banner loads, the launch app-open ad and test mode.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/StoredNotifications.h"
#include "game/services/AdsUtility.h"
#include "game/services/RemoteValues.h"

namespace services_test {
namespace {
using Kind = engine::SandboxCall::Kind;
using engine::AdFormat;
using Clock = std::chrono::system_clock;

// Checks the mediation manager's reminder, listener, banner, launch-ad and test-mode rules by
// reading its public handles, the stored notifications and the ad sandbox's record of calls. Some
// tests only place the managers and call them directly; others go through Launch, which can take a
// remote document, and close the launch ad first when they need the screen. Ads load
// asynchronously, so a test waits with RunUntil or Frames before it reads a handle. In the first
// test both launches share one notification file, so the second meets the reminder left by the
// first.
TEST_F(ServicesLaunch, TwoLaunchesWithinTheDelayLeaveOneReminderDueAfterTheSecond) {
  const std::string file = dir.File("notifications.db");
  Clock::time_point firstDue;
  for (int launch = 0; launch < 2; ++launch) {
    engine::Notifications::SetService(std::make_unique<engine::StoredNotifications>(file));
    PlaceManagers();
    manager->notificationData.notificationText = {{"Come back", "The fleet waits"}, {"Enemy sighted", "Hurry"}};
    manager->notificationData.notificationDealyType = NotificationDealyType::Hours;
    manager->notificationData.notificationDealyTimer = 24;
    const Clock::time_point before = Clock::now();
    manager->SetNotiFication();
    auto* stored = static_cast<engine::StoredNotifications*>(&engine::Notifications::Service());
    auto pending = stored->Entries();
    // In the second round the file already held the first reminder, so a single entry means the
    // new one replaced it; stacking would give 2.
    ASSERT_EQ(pending.size(), 1u) << "launch " << launch;
    EXPECT_GE(pending[0].notification.fireTime, before + std::chrono::hours(24) - std::chrono::seconds(1));
    if (launch == 1) {
      EXPECT_GE(pending[0].notification.fireTime, firstDue);
    }
    firstDue = pending[0].notification.fireTime;
    // The old manager is destroyed and a frame run, so it is gone before the next round places a
    // new one.
    engine::Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(ServicesLaunch, AThirtySecondReminderIsDueThirtySecondsAfterLaunch) {
  PlaceManagers();
  manager->notificationData.notificationText = {{"Come back", "The fleet waits"}};
  manager->notificationData.notificationDealyType = NotificationDealyType::Seconds;
  manager->notificationData.notificationDealyTimer = 30;
  const Clock::time_point before = Clock::now();
  manager->SetNotiFication();
  auto& desktop = static_cast<engine::DesktopNotifications&>(engine::Notifications::Service());
  ASSERT_EQ(desktop.Entries().size(), 1u);
  // Measured from just before the call, so the result lands between 30 and 31 s; the same 30 taken
  // as minutes would give 1800 s and fail the upper bound.
  const auto due = desktop.Entries()[0].notification.fireTime - before;
  EXPECT_GE(due, std::chrono::seconds(30));
  EXPECT_LT(due, std::chrono::seconds(31));
  ASSERT_EQ(desktop.Channels().size(), 1u);
  EXPECT_EQ(desktop.Channels()[0].id, "channel_id");
}

TEST_F(ServicesLaunch, AShowWithoutAComponentReportsToTheEarlierListener) {
  Launch();
  if (ads->Showing()) ads->Close();
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedVideoAvailable(); }));
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<RewardCounts>();
  ASSERT_TRUE(manager->ShowRewardedAd(screen));
  Watch(1.2);
  ads->Close();
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedVideoAvailable(); }));
  // With no component passed, the listener from the first show stays in place and hears this one
  // too.
  ASSERT_TRUE(manager->ShowRewardedAd(nullptr));
  Watch(1.2);
  ads->Close();
  Frames(3);
  // Two watched shows leave both counters at 2, so a raised skip count does not mean that the
  // reward was missed.
  EXPECT_EQ(screen->complete, 2);
  EXPECT_EQ(screen->skip, 2);
}

TEST_F(ServicesLaunch, ABigBannerThatLoadsAfterItWasNoLongerWantedIsRemoved) {
  Launch();
  manager->ShowLargeBanner(0, 0, 0, 0, BigBannerPosition::bottomLeft);
  // Saved now because the manager's field goes back to 0 once the banner is removed.
  const engine::AdHandle view = manager->bigBannerView;
  manager->isBigBannerShow = false;  // unwanted before its answer came
  Frames(12);
  EXPECT_EQ(manager->bigBannerView, 0u);
  for (const auto& b : ads->VisibleBanners()) EXPECT_NE(b.handle, view);
  EXPECT_GE(ads->CountCalls(Kind::Destroy, AdFormat::Banner), 1);
}

TEST_F(ServicesLaunch, TheLaunchAdSwitchedOffIsNotShownAndNoLaterLoadCountsAsTheLaunchAd) {
  Launch(R"({"is_Admob_AppOpen_Show": false})");
  ASSERT_TRUE(RunUntil([&] { return manager->appOpen != 0; }));
  Frames(5);
  // The flag is set although nothing was shown. Turning the switch back on and loading again still
  // shows nothing, so the launch ad's one chance is spent.
  EXPECT_TRUE(manager->isfirsttime);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 0);
  RemoteValues::Current().isAdmobAppOpenShow = true;
  manager->LoadAppOpenAd();
  Frames(90);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 0);
}

TEST_F(ServicesLaunch, RewardsSwitchedOffRemotelyTouchNeitherFormat) {
  Launch(R"({"is_Admob_Rewarded_Show": false})");
  if (ads->Showing()) ads->Close();
  Frames(2);
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<RewardCounts>();
  // Taken after the launch has made its own calls; an equal count afterwards means that neither a
  // load nor a show reached the network.
  const size_t calls = ads->Calls().size();
  EXPECT_FALSE(AdsUtility::IsRewardedAvalable());
  EXPECT_FALSE(AdsUtility::showRewardedVideo(screen));
  EXPECT_EQ(ads->Calls().size(), calls);
  EXPECT_FALSE(noRewardedPanel->activeSelf());
}

TEST_F(ServicesLaunch, TestModeUsesTheTestUnitsFromTheSettings) {
  InstallServices("{}");
  PlaceManagers();
  // Set before the first frame below runs, so the loads that follow already ask for test units.
  manager->IsTestAds = true;
  ASSERT_TRUE(RunUntil([&] { return manager->rewardedAd != 0; }));
  EXPECT_EQ(manager->RewardedID, "sandbox-test/rewarded");
  for (const auto& c : ads->Calls()) {
    if (c.kind == Kind::Load) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(c.unitId.rfind("sandbox-test/", 0), 0u) << c.unitId;
    }
  }
}

}  // namespace
}  // namespace services_test
