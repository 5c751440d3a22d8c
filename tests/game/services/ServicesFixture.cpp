/*
 * Brings the ad, analytics and remote-configuration services up against local versions and steps
 * the game world frame by frame. InstallServices hands each service to its global holder and keeps
 * a raw pointer, through which a test injects faults and counts calls; PlaceManagers then adds the
 * managers, which do nothing until frames run. Launch joins the two steps and waits for remote
 * values, consent and loaded ads. The screen, application and preference settings are global, so
 * SetUp and TearDown put them into a known state around each test.
 */
#include "ServicesFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/audio/AudioListener.h"

namespace services_test {

void ServicesLaunch::SetUp() {
  engine::Log::SetQuiet(true);
  engine::PlayerPrefs::SetLocation(dir.File("progress.db"));
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Notifications::SetService(nullptr);
  // The sandbox is built from these settings in InstallServices, so a test that wants other values
  // changes them before that call.
  adSettings.initSeconds = 0;
  adSettings.loadSeconds = 0.1;
  adSettings.interstitialCapSeconds = 0;  // the ad manager's own rules, without the network's cap
  adSettings.rewardAfterSeconds = 1;
  adSettings.consentRequired = false;
}

void ServicesLaunch::TearDown() {
  engine::Screen::Reset();
  engine::Application::Reset();
  engine::Notifications::SetService(nullptr);
  engine::AudioListener::pause = false;
  // The store closes here while its directory still exists: the fixture's members, dir among them,
  // are destroyed after TearDown returns.
  engine::PlayerPrefs::Close();
  engine::Log::SetQuiet(false);
}

void ServicesLaunch::InstallServices(const std::string& remoteDocument, engine::LocalRemoteConfigOptions options) {
  auto sandbox = std::make_unique<engine::SandboxAdNetwork>(adSettings);
  // The pointer is taken before the move, which leaves the unique_ptr empty.
  ads = sandbox.get();
  engine::AdNetwork::Install(std::move(sandbox));
  auto events = std::make_unique<engine::LocalAnalytics>(":memory:");
  analytics = events.get();
  engine::Analytics::Install(std::move(events));
  // A source given by the test wins, and remoteDocument is then ignored. Otherwise the temporary
  // stream closes at the end of its statement, so the file is complete before the configuration is
  // built.
  if (options.source.empty()) {
    options.source = dir.File("remote.json");
    std::ofstream(options.source) << remoteDocument;
  }
  auto config = std::make_unique<engine::LocalRemoteConfig>(options);
  remote = config.get();
  engine::RemoteConfig::Install(std::move(config));
}

void ServicesLaunch::PlaceManagers(const std::string& cpKey) {
  engine::GameObject* services = engine::GameObject::Create("Services");
  noRewardedPanel = engine::GameObject::Create("NoRewardedPanel");
  // Both panels start hidden, so a panel found active later was opened by the code under test.
  noRewardedPanel->SetActive(false);
  loadingScreen = engine::GameObject::Create("LoadingScreen");
  loadingScreen->SetActive(false);
  manager = services->AddComponent<AdmobMediationManager>();
  manager->AdaptiveBannerIds = "unit/banner";
  manager->BigBannerID = "unit/big-banner";
  manager->InterestitialID = "unit/interstitial";
  manager->RewardedID = "unit/rewarded";
  manager->RewardedInterstatialID = "unit/rewarded-interstitial";
  manager->AppOpenID = "unit/app-open";
  manager->NoRewardedCanves = noRewardedPanel;
  manager->LoadingScreen = loadingScreen;
  bootstrap = services->AddComponent<FireBaseManager>();
  bootstrap->CP_String = cpKey;
  crossPromotion = services->AddComponent<ZephyrStaticCp>();
}

void ServicesLaunch::Frames(int n) { world.Run(n, 1.0f / 60.0f); }

// The condition is checked before each step, so one that already holds costs no frame, and once
// more after the last step. The default 600 frames are 10 s of game time but may pass in under a
// second of real time, hence the sleep for worker threads.
bool ServicesLaunch::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

namespace {
// Draws nothing: the consent form waits until the test answers it.
struct NoScreens : engine::SandboxAdPresenter {
  void ShowAd(engine::AdFormat, const std::string&) override {}
  void HideAd() override {}
  void ShowConsentForm() override {}
  void HideConsentForm() override {}
  void ShowBanners(const std::vector<engine::SandboxBanner>&) override {}
};
}  // namespace

void ServicesLaunch::Launch(const std::string& remoteDocument, const std::string& cpKey) {
  // The remote values go in first, whatever the speed of the start-up check's thread: the ads
  // wait behind the consent form until they are applied, then the player consents.
  adSettings.consentRequired = true;
  InstallServices(remoteDocument);
  // Set before the first frame, so the form stays unanswered until AnswerConsent below.
  ads->SetPresenter(std::make_unique<NoScreens>());
  PlaceManagers(cpKey);
  bootstrap->Initialize();
  ASSERT_TRUE(RunUntil([&] { return crossPromotion->isJsonRead; })) << "the remote values were applied";
  ASSERT_TRUE(RunUntil([&] { return ads->ConsentFormShown(); }));
  ads->AnswerConsent(true);
  // The app-open ad is not part of this wait and may be on screen when Launch returns, which is
  // why callers close a showing ad first.
  ASSERT_TRUE(RunUntil([&] { return manager->rewardedAd && manager->rewardedInterstitialAd && manager->interstitialAd; }))
      << "the ads loaded";
  Frames(10);
}

// Watch(1.2) gives 72 + 2 = 74 frames, past the 1 s after which the reward is due; Watch(0.3)
// gives 20 frames and stays short of it.
void ServicesLaunch::Watch(double seconds) { Frames(static_cast<int>(seconds * 60) + 2); }

RewardedOffer* ServicesLaunch::MakeOffer(const std::string& pendingKey) {
  engine::GameObject* screen = engine::GameObject::Create("RewardScreen");
  auto* offer = screen->AddComponent<RewardedOffer>();
  offer->pendingKey = pendingKey;
  // A grant adds 100 coins to the stored balance, so a double grant shows up as 200.
  offer->onRewarded.AddListener([] {
    engine::PlayerPrefs::SetInt("TestCoins", engine::PlayerPrefs::GetInt("TestCoins", 0) + 100);
  });
  return offer;
}

std::vector<std::string> EventNames(const engine::LocalAnalytics& analytics) {
  std::vector<std::string> names;
  for (const auto& e : analytics.Events()) names.push_back(e.name);
  return names;
}

}  // namespace services_test

#include "engine/core/ReflectionImpl.h"
NAVAL_REFLECT_NAMED(services_test::RewardCounts, "ServicesTest.RewardCounts", ServicesTest_RewardCounts) {}
