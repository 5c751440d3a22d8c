// The reward path under every way the ad network can misbehave: a screen grants a reward exactly
// once per earned reward, never without one, and a granted (or earned) reward survives the process
// being killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "ServicesFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/AdsUtility.h"
#include "tests/support/RerunTest.h"


namespace services_test {
namespace {
using Reward = engine::SandboxFaults::Reward;

struct RewardCase {
  const char* name;
  std::function<void(engine::SandboxAdNetwork&)> fault;
  double watchSeconds;  // how long the player keeps the ad up before closing it
  bool rewardedMissing;  // only the rewarded interstitial is loaded (the fall-back)
  bool shown;            // what Show() answers
  int grants;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardPath : public ServicesLaunch, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPath, GrantsExactlyOncePerEarnedReward) {
  const RewardCase& c = GetParam();
  Launch();
  if (ads->Showing()) ads->Close();  // the launch ad
  ASSERT_TRUE(RunUntil([&] { return manager->rewardedAd && manager->rewardedInterstitialAd; }));
  if (c.fault) c.fault(*ads);
  if (c.rewardedMissing) {
    engine::AdNetwork::Service().Destroy(manager->rewardedAd);
    manager->rewardedAd = 0;
    ads->faults().loadError = "No fill.";  // it does not come back in time either
  }
  RewardedOffer* offer = MakeOffer("TestOfferPending");
  Frames(1);
  EXPECT_EQ(offer->Show(), c.shown);
  Watch(c.watchSeconds);
  ads->Close();
  Frames(30);  // past the 0.1 s decision and any late report
  EXPECT_EQ(offer->GrantedCount(), c.grants);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TestCoins", 0), 100 * c.grants);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TestOfferPending")) << "nothing left pending";
  EXPECT_EQ(engine::PlayerPrefs::Store().HasUnsavedChanges(), false) << "the grant is on disk";

  // A second offer of the same screen earns again, once.
  if (c.grants == 1 && !c.rewardedMissing) {
    ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedVideoAvailable(); }));
    ASSERT_TRUE(offer->Show());
    Watch(1.2);
    ads->Close();
    Frames(30);
    EXPECT_EQ(offer->GrantedCount(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RewardPath,
    ::testing::Values(
        RewardCase{"WatchedToTheEnd", {}, 1.2, false, true, 1},
        RewardCase{"ClosedEarly", {}, 0.3, false, true, 0},
        RewardCase{"RewardReportedAfterClose", [](auto& n) { n.faults().reward = Reward::AfterClose; }, 1.2, false, true, 1},
        RewardCase{"ClosedWithoutReward", [](auto& n) { n.faults().reward = Reward::Never; }, 1.2, false, true, 0},
        RewardCase{"EveryEventTwice", [](auto& n) { n.faults().duplicateEvents = true; }, 1.2, false, true, 1},
        RewardCase{"TwiceAndLate",
                   [](auto& n) {
                     n.faults().duplicateEvents = true;
                     n.faults().reward = Reward::AfterClose;
                   },
                   1.2, false, true, 1},
        RewardCase{"ShowFails", [](auto& n) { n.faults().showError = "Internal error."; }, 1.2, false, true, 0},
        RewardCase{"FallBackToRewardedInterstitial", {}, 1.2, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither rewarded format filled.
class NothingLoaded : public ServicesLaunch {};

TEST_F(NothingLoaded, AFailedRequestIsNeverHeardFromAndGrantsNothing) {
  adSettings.fillRate = 0;
  InstallServices("{}");
  PlaceManagers();
  ASSERT_TRUE(RunUntil([&] { return ads->CountCalls(engine::SandboxCall::Kind::Load) >= 4; }));
  Frames(20);
  RewardedOffer* offer = MakeOffer("TestOfferPending");
  Frames(1);
  EXPECT_FALSE(offer->Show());
  EXPECT_TRUE(noRewardedPanel->activeSelf());
  Watch(2);
  EXPECT_EQ(offer->GrantedCount(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TestCoins", 0), 0);
}

// ---- the process killed between reward and grant ----

int RunPhase(const char* test, const std::string& phase, const std::string& store) {
  return test_support::RerunTest(test, {"NAVAL_REWARD_PHASE=" + phase, "NAVAL_REWARD_STORE=" + store});
}

const char* Phase() { return std::getenv("NAVAL_REWARD_PHASE"); }

class RewardRestart : public ServicesLaunch {
 protected:
  void SetUp() override {
    ServicesLaunch::SetUp();
    if (const char* store = std::getenv("NAVAL_REWARD_STORE")) engine::PlayerPrefs::SetLocation(store);
  }
};

TEST_F(RewardRestart, AnEarnedRewardIsGrantedOnceAcrossAKill) {
  const std::string store = dir.File("kept.db");
  for (const char* kill : {"earned", "granted"}) {
    std::remove(store.c_str());
    ASSERT_EQ(RunPhase("RewardRestart.KilledPhase", kill, store), 0) << kill;
    ASSERT_EQ(RunPhase("RewardRestart.NextLaunchPhase", "next", store), 0) << kill;
    ASSERT_EQ(RunPhase("RewardRestart.NextLaunchPhase", "next", store), 0) << kill << ": and not again";
  }
}

// Earns a reward, then the process dies: right after the reward report ("earned"), or right
// after the grant ("granted").
TEST_F(RewardRestart, KilledPhase) {
  if (!Phase()) GTEST_SKIP() << "runs as a phase of AnEarnedRewardIsGrantedOnceAcrossAKill";
  const bool afterGrant = std::string(Phase()) == "granted";
  Launch();
  if (ads->Showing()) ads->Close();
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardedVideoAvailable(); }));
  RewardedOffer* offer = MakeOffer("TestOfferPending");
  Frames(1);
  ASSERT_TRUE(offer->Show());
  Watch(1.2);  // the reward is reported; the ad is still up
  if (afterGrant) {
    ads->Close();
    Frames(30);
  }
  const bool ok = !HasFailure() && (afterGrant ? offer->GrantedCount() == 1 : offer->GrantedCount() == 0);
  std::_Exit(ok ? 0 : 1);  // no clean shutdown: only what was saved at once survives
}

// The next launch: the coins are there exactly once, whatever moment the kill came.
TEST_F(RewardRestart, NextLaunchPhase) {
  if (!Phase()) GTEST_SKIP() << "runs as a phase of AnEarnedRewardIsGrantedOnceAcrossAKill";
  InstallServices("{}");
  MakeOffer("TestOfferPending");
  Frames(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TestCoins", 0), 100);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TestOfferPending"));
  engine::PlayerPrefs::Close();
  std::_Exit(HasFailure() ? 1 : 0);
}

}  // namespace
}  // namespace services_test
