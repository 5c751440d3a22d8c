// The desktop panels of the local services: a reminder that comes due while the game runs shows as
// a toast for a few seconds; the sandbox ad network's test ad page, consent form and banners.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/StoredNotifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/NotificationToast.h"
#include "engine/ui/SandboxAdScreens.h"
#include "engine/ui/Text.h"

namespace {
using namespace std::chrono_literals;

// Checks the panels of two local services by running a world and finding the panels by object
// path. The reminder test installs an in-memory notification store holding an entry that is
// already due, then runs frames until the toast has come and gone. The ad test loads an ad, shows
// it and closes it through the page's own button. Services are set through static calls, so they
// must be in place before the frames that use them.
TEST(ServicePanels, ADueReminderShowsAsAToastAndGoesAway) {
  engine::World world;
  engine::Notifications::SetService(std::make_unique<engine::StoredNotifications>(":memory:"));
  auto& stored = static_cast<engine::StoredNotifications&>(engine::Notifications::Service());
  stored.RegisterChannel({"channel_id", "Notification Channel", "Reminder notifications"});
  // Due one second ago, so the toast comes up without waiting on the real clock.
  stored.Schedule({"channel_id", "Come back", "The fleet waits", std::chrono::system_clock::now() - 1s});
  engine::Log::SetQuiet(true);
  engine::InstallNotificationToasts();
  world.GetSystem<engine::NotificationDisplay>();
  world.Run(3);
  engine::GameObject* toast = engine::GameObject::Find("NotificationToasts/Toast");
  ASSERT_TRUE(toast);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "Come back\nThe fleet waits");
  // 360 frames, which is six seconds at sixty frames a second.
  world.Run(60 * 6);
  EXPECT_FALSE(toast->activeSelf());
  engine::Log::SetQuiet(false);
  engine::Notifications::SetService(nullptr);
}

TEST(ServicePanels, TheTestAdPageClosesThroughItsButton) {
  engine::World world;
  engine::SandboxAdSettings settings;
  settings.loadSeconds = 0;
  auto sandbox = std::make_unique<engine::SandboxAdNetwork>(settings);
  // The plain pointer is taken before the move, since sandbox is empty afterwards.
  engine::SandboxAdNetwork* ads = sandbox.get();
  engine::AdNetwork::Install(std::move(sandbox));
  engine::InstallSandboxAdScreens();
  engine::AdHandle ad = 0;
  // The callback writes ad during the frames run below; a value still at 0 means that no ad was
  // loaded.
  ads->Load(engine::AdFormat::Interstitial, "unit", {}, [&](engine::AdHandle h, std::optional<std::string>) { ad = h; });
  world.Run(2);
  ASSERT_NE(ad, 0u);
  ads->Show(ad, {});
  engine::GameObject* page = engine::GameObject::Find("SandboxAdScreens/TestAdPage");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(engine::GameObject::Find("SandboxAdScreens/TestAdPage/TestAdLabel/Text")->GetComponent<engine::Text>()->text,
            "Test Ad");
  // No frame is run between the press and the checks: the page must close within the call.
  engine::GameObject::Find("SandboxAdScreens/TestAdPage/CloseButton")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(page->activeSelf());
  EXPECT_EQ(ads->Showing(), 0u);
}

}  // namespace
