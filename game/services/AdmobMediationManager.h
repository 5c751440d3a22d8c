#pragma once
// The one component that talks to the advertising service: the consent step, the start of the ad
// service and of remote configuration, the six ad formats with their load / show / hide / reload
// rules, the app-open ad at launch and on return to the game, revenue events to analytics and the
// launch's reminder notification. Kept across scene changes; a later duplicate destroys itself.
// Game code goes through AdsUtility, which calls in here, never the other way round; the level and
// ship screens call the rewarded operations here.
//
// Scene keys:
//   "IsTestAds": use the network's test units (TestAdsIds) and show "TestAdsWarrning"
//   "AdaptiveBannerIds", "BigBannerID", "InterestitialID", "RewardedID", "RewardedInterstatialID",
//   "AppOpenID": the ad unit of each format
//   "LoadingScreen": panel covering the game while an app-open ad is up
//   "NoRewardedCanves": panel saying no rewarded ad is available (never hidden here)
//   "TestAdsWarrning": notice shown in test mode
//   "notificationData": the reminder (NotificationData.h)
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/platform/AdService.h"
#include "game/services/BigBannerPosition.h"
#include "game/services/NotificationData.h"

class RewardedVideoListenrer;

// The optional hook run at the start of every interstitial load.
using InterstatialClose = std::function<void()>;

class AdmobMediationManager : public engine::Behaviour {
  NAVAL_COMPONENT(AdmobMediationManager, engine::Behaviour)

 public:
  static engine::PerWorld<engine::Ref<AdmobMediationManager>> _instance;

  bool IsTestAds = false;
  std::string AdaptiveBannerIds;
  std::string BigBannerID;
  std::string InterestitialID;
  std::string RewardedID;
  std::string RewardedInterstatialID;
  std::string AppOpenID;
  engine::Ref<engine::GameObject> LoadingScreen;

  engine::AdHandle interstitialAd = 0;
  engine::AdHandle rewardedAd = 0;
  engine::AdHandle rewardedInterstitialAd = 0;
  engine::AdHandle appOpen = 0;
  engine::AdHandle bigBannerView = 0;
  engine::AdHandle adaptiveBannerView = 0;

  engine::Ref<engine::GameObject> NoRewardedCanves;
  engine::Ref<engine::GameObject> TestAdsWarrning;
  bool is_initialized = false;
  // The screen told about the last rewarded show (a component that is a RewardedVideoListenrer).
  engine::Ref<engine::Component> RewardedcallbackObj;
  bool isAppOpenShowingAd = false;
  bool isBigBannerShow = false;
  // A full-screen ad of the game's own caused the last trip to the background: the next return
  // must not bring an app-open ad.
  bool isAD_Call = false;
  // Set (possibly from the consent service's thread) when the consent step has finished; the
  // frame checks it. Shared so that a late answer never touches a destroyed component.
  std::shared_ptr<std::atomic<bool>> StartFirebaseInitialization = std::make_shared<std::atomic<bool>>(false);
  static engine::PerWorld<InterstatialClose> intersitialclose;
  bool isfirsttime = false;
  NotificationData notificationData;

  static AdmobMediationManager* Instance();

  void InitilaizeAds();
  void ShowAdaptiveBanner();
  void HideAdaptiveBanner();
  // The top banner as the remote switches allow, through the manager when there is one (logged
  // either way): AdsUtility's showBanner and hideBanner, and around an app-open ad here.
  static void ShowTopBanner();
  static void HideTopBanner();
  // Sizes and place in density-independent pixels.
  void ShowLargeBanner(int width, int height, int posX, int posY, BigBannerPosition pos);
  void HideBigBanner();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void LoadRewardedRequest();
  bool IsRewardedVideoAvailable();
  // True when the ad is being shown; `callingScript` hears the outcome when it is a
  // RewardedVideoListenrer (null keeps the previous listener).
  bool ShowRewardedAd(engine::Component* callingScript);
  void LoadInterstatialRewardedRequest();
  bool IsRewardedIntersitialAvailable();
  bool ShowRewardedInterstitialAd(engine::Component* callingScript);
  void LoadAppOpenAd();
  void ShowAdAppOpenIfAvailable();
  void SetNotiFication();
  engine::AdRequest CreateAdRequest() const { return {}; }
  void Log(const std::string& msg) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // Reported once per shown ad, however often the service repeats itself.
  struct ShowOnce {
    bool earned = false;
    bool closed = false;
  };
  // The six ad objects, one slot each: unit, ad, texts and the rules in which the formats differ
  // (AdmobMediationManager.cpp). The routines below serve every slot from its data.
  struct AdSlot;
  static const AdSlot kTopBanner, kBigBanner, kInterstitial, kRewarded, kRewardedInterstitial, kAppOpen;
  static engine::AdEvents CommonEvents(const AdSlot& slot);
  void RemoveBanner(const AdSlot& slot);
  void PlaceBanner(const AdSlot& slot, engine::AdSize size, engine::AdPlacement placement);
  // Asks for a new full-screen ad in place of the slot's (its callbacks set when it comes, if the
  // slot says so).
  void LoadSlot(const AdSlot& slot);
  void ListenFromLoad(const AdSlot& slot, engine::AdHandle ad);
  bool ShowRewardedSlot(const AdSlot& slot, engine::Component* callingScript);
  // After the app-open ad: the game uncovered, the top banner back and the next app-open ad asked for.
  void AppOpenOver();

  void StartConsent();
  void SetListener(engine::Component* callingScript);
  RewardedVideoListenrer* Listener() const;
  void Forget(engine::AdHandle& ad);
  bool registered_ = false;
};
