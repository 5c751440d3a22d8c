// The six ad formats of the mediation manager, one row each: what each loads and when, what it
// shows, what it logs (every text exactly, two spaces and slips included) and what it sends to
// analytics, and how it reloads after a close or a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Lifetime.h"
#include "game/services/RemoteValues.h"

namespace services_test {
namespace {
using Kind = engine::SandboxCall::Kind;
using engine::AdFormat;
using engine::AdHandle;

// A full-screen format as the manager serves it.
struct FullScreen {
  const char* name;
  AdFormat format;
  AdHandle AdmobMediationManager::*ad;
  // Asks for the next ad (a plain function: GCC 12's undefined-behaviour sanitizer misreads a call
  // through a member-function pointer here as a member access at a misaligned address).
  void (*load)(AdmobMediationManager& m);
  // Shows the loaded ad (the listener hears the rewarded formats).
  void (*show)(AdmobMediationManager& m, engine::Component* listener);
  bool loadWaitsForTheStart;   // a load before the ad service has started asks for nothing
  bool failureRaisesNoRewardedPanel;
  const char* subject;         // "<subject> recorded an impression." and the like
  const char* paid;            // the paid line of the sandbox's 1200 USD
  const char* revenueEvent;    // the analytics event of that payment
  const char* loaded;          // followed by the response
  const char* loadFailed;      // followed by the error (an error line)
  const char* showFailed;      // followed by the reason (an error line)
};

const FullScreen kFullScreen[] = {
    {"interstitial", AdFormat::Interstitial, &AdmobMediationManager::interstitialAd,
     [](AdmobMediationManager& m) { m.LoadInterstitialAd(); },
     [](AdmobMediationManager& m, engine::Component*) { m.ShowInterstitialAd(); }, true, false, "Interstitial ad",
     "Interstitial ad paid 1200 USD.", "InterstaialAd_value_1200_Curruncycode_USD",
     "Interstitial ad loaded with response : ", "interstitial ad failed to load an ad with error : ",
     "Interstitial ad failed to open full screen content with error : "},
    {"rewarded", AdFormat::Rewarded, &AdmobMediationManager::rewardedAd,
     [](AdmobMediationManager& m) { m.LoadRewardedRequest(); },
     [](AdmobMediationManager& m, engine::Component* l) { m.ShowRewardedAd(l); }, true, false, "Rewarded ad",
     "Rewarded ad paid 1200 USD.", "Rewarded_Ad_value_1200_Curruncycode_USD", "Rewarded ad loaded with response : ",
     "Rewarded ad failed to load an ad with error : ", "Rewarded ad failed to open full screen content with error : "},
    {"rewarded interstitial", AdFormat::RewardedInterstitial, &AdmobMediationManager::rewardedInterstitialAd,
     [](AdmobMediationManager& m) { m.LoadInterstatialRewardedRequest(); },
     [](AdmobMediationManager& m, engine::Component* l) { m.ShowRewardedInterstitialAd(l); }, false, true,
     "Rewarded interstitial ad", "Rewarded interstitial ad paid 1200 USD.",
     "RewardedInterStatial_value_1200_Curruncycode_USD", "Rewarded interstitial ad loaded with response : ",
     "rewarded interstitial ad failed to load an ad with error : ",
     "Rewarded interstitial ad failed to open full screen content with error : "},
    {"app open", AdFormat::AppOpen, &AdmobMediationManager::appOpen,
     [](AdmobMediationManager& m) { m.LoadAppOpenAd(); },
     [](AdmobMediationManager& m, engine::Component*) { m.ShowAdAppOpenIfAvailable(); }, false, false, "App open ad",
     "App open ad paid 1200 USD.", "AppOpen_value_1200_Curruncycode_USD", "App open ad loaded with response : ",
     "app open ad failed to load an ad with error : ", "App open ad failed to open full screen content with error : "},
};

class AdSlots : public ServicesLaunch {
 protected:
  // The launch shows the first app-open ad at once: closed, and the next one in, before a test
  // begins (a load still on its way would meet the faults a test sets).
  void CloseTheLaunchAd() {
    if (ads->Showing()) ads->Close();
    ASSERT_TRUE(RunUntil([&] { return manager->appOpen && ads->CanShow(manager->appOpen) && !manager->isAppOpenShowingAd; }));
  }
};

bool HasEvent(const engine::LocalAnalytics& analytics, const std::string& name) {
  for (const std::string& e : EventNames(analytics))
    if (e == name) return true;
  return false;
}

TEST_F(AdSlots, OnlyTheInterstitialAndRewardedLoadsWaitForTheAdServiceToStart) {
  InstallServices("{}");
  PlaceManagers();
  ASSERT_FALSE(manager->is_initialized);
  for (const FullScreen& row : kFullScreen) {
    SCOPED_TRACE(row.name);
    row.load(*manager);
    EXPECT_EQ(ads->CountCalls(Kind::Load, row.format), row.loadWaitsForTheStart ? 0 : 1);
  }
}

TEST_F(AdSlots, EachFullScreenFormatLogsAndReportsItsOwnTextsAndReloadsAfterAClose) {
  Launch();
  CloseTheLaunchAd();
  auto* listener = engine::GameObject::Create("Screen")->AddComponent<RewardCounts>();
  for (const FullScreen& row : kFullScreen) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(RunUntil([&] { return manager->*row.ad && ads->CanShow(manager->*row.ad) && !ads->Showing(); }));
    const AdHandle ad = manager->*row.ad;
    EXPECT_TRUE(log.Has(row.loaded + ads->ResponseInfo(ad)));
    const std::string subject = row.subject;
    const int opened = log.Count(subject + " full screen content opened.");
    const int closed = log.Count(subject + " full screen content closed.");
    const int loads = ads->CountCalls(Kind::Load, row.format);

    row.show(*manager, listener);
    Frames(2);
    ASSERT_EQ(ads->Showing(), ad);
    EXPECT_EQ(log.Count(subject + " full screen content opened."), opened + 1);
    EXPECT_TRUE(log.Has(subject + " recorded an impression."));
    EXPECT_TRUE(log.Has(row.paid));
    EXPECT_TRUE(HasEvent(*analytics, row.revenueEvent)) << row.revenueEvent;
    ads->Click();
    Frames(1);
    EXPECT_TRUE(log.Has(subject + " was clicked."));
    ads->Close();
    Frames(2);
    EXPECT_EQ(log.Count(subject + " full screen content closed."), closed + 1);
    EXPECT_EQ(ads->CountCalls(Kind::Load, row.format), loads + 1) << "a closed ad is replaced";
  }
  EXPECT_TRUE(log.Has("Displayed app open ad"));
}

TEST_F(AdSlots, EachFullScreenFormatLogsItsFailuresAndReloadsAfterAFailedShow) {
  Launch();
  CloseTheLaunchAd();
  auto* listener = engine::GameObject::Create("Screen")->AddComponent<RewardCounts>();
  for (const FullScreen& row : kFullScreen) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(RunUntil([&] { return manager->*row.ad && ads->CanShow(manager->*row.ad); }));
    noRewardedPanel->SetActive(false);
    const int loads = ads->CountCalls(Kind::Load, row.format);
    ads->faults().showError = "screen busy";
    row.show(*manager, listener);
    Frames(2);
    ads->faults().showError.reset();
    EXPECT_TRUE(log.Has(std::string(row.showFailed) + "screen busy"));
    EXPECT_EQ(ads->CountCalls(Kind::Load, row.format), loads + 1) << "a failed show loads anew";
    EXPECT_EQ(noRewardedPanel->activeSelf(), row.failureRaisesNoRewardedPanel);

    ads->faults().loadError = "no fill here";
    row.load(*manager);
    Frames(12);
    ads->faults().loadError.reset();
    EXPECT_TRUE(log.Has(std::string(row.loadFailed) + "no fill here"));
  }
  EXPECT_EQ(listener->complete, 0);
}

// The two banners: the top banner across the screen and the big banner in its place.
struct Banner {
  const char* name;
  AdHandle AdmobMediationManager::*view;
  void (*show)(AdmobMediationManager& m);
  const char* subject;
  const char* paid;
  const char* revenueEvent;
};

const Banner kBanners[] = {
    {"top banner", &AdmobMediationManager::adaptiveBannerView, [](AdmobMediationManager& m) { m.ShowAdaptiveBanner(); },
     // "Adaptive _BannerAd_value_": analytics gets the space as an underscore.
     "Adaptive Banner view", "Adaptive Banner view paid 1200 USD.", "Adaptive__BannerAd_value_1200_Curruncycode_USD"},
    {"big banner", &AdmobMediationManager::bigBannerView,
     [](AdmobMediationManager& m) { m.ShowLargeBanner(300, 250, 0, 0, BigBannerPosition::bottomLeft); },
     "Big  Banner view", "Big Banner view paid 1200 USD.", "Big_BannerAd_value_1200_Curruncycode_USD"},
};

TEST_F(AdSlots, EachBannerLogsAndReportsItsOwnTexts) {
  Launch();
  CloseTheLaunchAd();
  for (const Banner& row : kBanners) {
    SCOPED_TRACE(row.name);
    row.show(*manager);
    const AdHandle view = manager->*row.view;
    ASSERT_NE(view, 0u);
    Frames(12);
    const std::string subject = row.subject;
    EXPECT_TRUE(log.Has("Banner view loaded an ad with response : " + ads->ResponseInfo(view)));
    EXPECT_TRUE(log.Has(subject + " recorded an impression."));
    EXPECT_TRUE(log.Has(row.paid));
    EXPECT_TRUE(HasEvent(*analytics, row.revenueEvent)) << row.revenueEvent;
    ads->Click(view);
    Frames(1);
    EXPECT_TRUE(log.Has(subject + " was clicked."));

    ads->faults().loadError = "no banner";
    row.show(*manager);
    Frames(12);
    ads->faults().loadError.reset();
    // Both banners say "Adaptive" when they fail.
    EXPECT_TRUE(log.Has("Adaptive Banner view failed to load an ad with error : no banner"));
  }
}

TEST_F(AdSlots, TheRewardedInterstitialAloneTellsThePlayerNoRewardedAdIsThere) {
  InstallServices("{}");
  PlaceManagers();
  auto* listener = engine::GameObject::Create("Screen")->AddComponent<RewardCounts>();
  // Before the ad service started, then started with nothing loaded yet.
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "started" : "not started");
    manager->is_initialized = started;
    noRewardedPanel->SetActive(false);
    EXPECT_FALSE(manager->ShowRewardedAd(listener));
    EXPECT_FALSE(noRewardedPanel->activeSelf());
    EXPECT_FALSE(manager->ShowRewardedInterstitialAd(listener));
    EXPECT_TRUE(noRewardedPanel->activeSelf());
  }
  EXPECT_TRUE(log.Has("AdmobMediationManager::Cant Show Rewarded Video, Ad not Loaded Yet."));
  EXPECT_TRUE(log.Has("AdmobMediationManager::Requesting Rewarded Ad"));
}

TEST_F(AdSlots, TheInterstitialHookRunsAtEveryInterstitialLoad) {
  Launch();
  CloseTheLaunchAd();
  int runs = 0;
  AdmobMediationManager::intersitialclose = [&] { ++runs; };
  manager->LoadInterstitialAd();
  manager->ShowInterstitialAd();  // shows the earlier ad, or loads anew when none is ready
  Frames(12);
  if (ads->Showing()) ads->Close();
  Frames(2);
  EXPECT_EQ(runs, ads->CountCalls(Kind::Load, AdFormat::Interstitial) - 1);
  EXPECT_TRUE(log.Has("Loading the interstitial ad."));
  EXPECT_TRUE(log.Has("Interstitial ad is not ready yet."));
  AdmobMediationManager::intersitialclose = nullptr;
}

TEST_F(AdSlots, TheFirstAppOpenAdIsTheLaunchAdAndReturnsBringOneUnlessAnAdOfOursSentUsAway) {
  Launch();
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 1) << "the launch ad";
  EXPECT_TRUE(log.Has("Showing app open ad."));
  EXPECT_TRUE(manager->isAppOpenShowingAd);
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_TRUE(log.Has("Hiding Banner in Utils."));
  ads->Close();
  Frames(2);
  EXPECT_FALSE(loadingScreen->activeSelf());
  EXPECT_FALSE(manager->isAppOpenShowingAd);
  EXPECT_TRUE(log.Has("Show_Banner "));
  ASSERT_TRUE(RunUntil([&] { return manager->appOpen && ads->CanShow(manager->appOpen); }));
  Frames(5);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 1) << "a later load waits for a return";

  // Back from an interstitial of ours: no app-open ad.
  ASSERT_TRUE(RunUntil([&] { return manager->interstitialAd && ads->CanShow(manager->interstitialAd); }));
  manager->ShowInterstitialAd();
  Frames(2);
  ads->Close();
  Frames(2);
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 1);
  // Back from elsewhere: the app-open ad.
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 2);
  ads->Close();
  Frames(2);

  RemoteValues::Current().isAdmobAppOpenShow = false;
  manager->ShowAdAppOpenIfAvailable();
  EXPECT_TRUE(log.Has("max Showing app open ad."));
}

}  // namespace
}  // namespace services_test
