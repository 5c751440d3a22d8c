#include "game/services/AdmobMediationManager.h"

#include <chrono>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Screen.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/FireBaseManager.h"
#include "game/services/RemoteValues.h"
#include "game/services/RewardedVideoListenrer.h"
#include "game/services/TestAdsIds.h"

NAVAL_REFLECT(AdmobMediationManager) {
  r.Field("IsTestAds", &AdmobMediationManager::IsTestAds)
      .Field("AdaptiveBannerIds", &AdmobMediationManager::AdaptiveBannerIds)
      .Field("BigBannerID", &AdmobMediationManager::BigBannerID)
      .Field("InterestitialID", &AdmobMediationManager::InterestitialID)
      .Field("RewardedID", &AdmobMediationManager::RewardedID)
      .Field("RewardedInterstatialID", &AdmobMediationManager::RewardedInterstatialID)
      .Field("AppOpenID", &AdmobMediationManager::AppOpenID)
      .Field("LoadingScreen", &AdmobMediationManager::LoadingScreen)
      .Field("NoRewardedCanves", &AdmobMediationManager::NoRewardedCanves)
      .Field("TestAdsWarrning", &AdmobMediationManager::TestAdsWarrning)
      .Field("notificationData", &AdmobMediationManager::notificationData)
      .Method("InitilaizeAds", &AdmobMediationManager::InitilaizeAds)
      .Method("ShowAdaptiveBanner", &AdmobMediationManager::ShowAdaptiveBanner)
      .Method("HideAdaptiveBanner", &AdmobMediationManager::HideAdaptiveBanner)
      .Method("HideBigBanner", &AdmobMediationManager::HideBigBanner)
      .Method("ShowInterstitialAd", &AdmobMediationManager::ShowInterstitialAd)
      .Method("ShowAdAppOpenIfAvailable", &AdmobMediationManager::ShowAdAppOpenIfAvailable);
}

engine::PerWorld<engine::Ref<AdmobMediationManager>> AdmobMediationManager::_instance;
engine::PerWorld<InterstatialClose> AdmobMediationManager::intersitialclose;

namespace {
// The log texts of one format.
struct FormatTexts {
  const char* subject;      // "Interstitial ad" ...
  const char* paidPattern;  // "... paid {0} {1}."
  const char* eventPrefix;  // analytics revenue event
  const char* loaded;
  const char* loadFailed;
  const char* showFailed;
};

const FormatTexts kTopBanner{"Adaptive Banner view", "Adaptive Banner view paid {0} {1}.", "Adaptive _BannerAd_value_",
                             "Banner view loaded an ad with response : ",
                             "Adaptive Banner view failed to load an ad with error : ", ""};
const FormatTexts kBigBanner{"Big  Banner view", "Big Banner view paid {0} {1}.", "Big_BannerAd_value_",
                             "Banner view loaded an ad with response : ",
                             "Adaptive Banner view failed to load an ad with error : ", ""};
const FormatTexts kInterstitial{"Interstitial ad", "Interstitial ad paid {0} {1}.", "InterstaialAd_value_",
                                "Interstitial ad loaded with response : ",
                                "interstitial ad failed to load an ad with error : ",
                                "Interstitial ad failed to open full screen content with error : "};
const FormatTexts kRewarded{"Rewarded ad", "Rewarded ad paid {0} {1}.", "Rewarded_Ad_value_",
                            "Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : ",
                            "Rewarded ad failed to open full screen content with error : "};
const FormatTexts kRewardedInterstitial{"Rewarded interstitial ad", "Rewarded interstitial ad paid {0} {1}.",
                                        "RewardedInterStatial_value_",
                                        "Rewarded interstitial ad loaded with response : ",
                                        "rewarded interstitial ad failed to load an ad with error : ",
                                        "Rewarded interstitial ad failed to open full screen content with error : "};
const FormatTexts kAppOpen{"App open ad", "App open ad paid {0} {1}.", "AppOpen_value_",
                           "App open ad loaded with response : ", "app open ad failed to load an ad with error : ",
                           "App open ad failed to open full screen content with error : "};

std::string PaidLine(const char* pattern, const engine::AdValue& v) {
  std::string line = pattern;
  line.replace(line.find("{0}"), 3, std::to_string(v.value));
  line.replace(line.find("{1}"), 3, v.currencyCode);
  return line;
}

const char* const kNoListener = "Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.";

engine::AdService& Ads() { return engine::AdNetwork::Service(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
// The events every format logs the same way: revenue (also sent to analytics), impression,
// click, opened and closed.
engine::AdEvents CommonEvents(const FormatTexts& t) {
  engine::AdEvents e;
  const std::string subject = t.subject;
  const std::string pattern = t.paidPattern;
  const std::string prefix = t.eventPrefix;
  e.paid = [pattern, prefix](const engine::AdValue& v) {
    engine::Log::Info(PaidLine(pattern.c_str(), v));
    CustomAnalytics::logDesignEvent(prefix + std::to_string(v.value) + "_Curruncycode_" + v.currencyCode);
  };
  e.impression = [subject] { engine::Log::Info(subject + " recorded an impression."); };
  e.clicked = [subject] { engine::Log::Info(subject + " was clicked."); };
  e.opened = [subject] { engine::Log::Info(subject + " full screen content opened."); };
  e.closed = [subject] { engine::Log::Info(subject + " full screen content closed."); };
  return e;
}

}  // namespace

// ---- [life] -------------------------------------------------------------------------------

AdmobMediationManager* AdmobMediationManager::Instance() {
  if (AdmobMediationManager* m = _instance.get().get()) return m;
  AdmobMediationManager* found = engine::FindObjectOfType<AdmobMediationManager>();
  if (found) {
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
  }
  return found;
}

void AdmobMediationManager::Awake() {
  if (AdmobMediationManager* registered = _instance.get().get(); registered && registered != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  registered_ = true;
  engine::DontDestroyOnLoad(gameObject());
}

void AdmobMediationManager::Log(const std::string& msg) const { engine::Log::Info("AdmobMediationManager::" + msg); }

void AdmobMediationManager::Start() {
  if (!registered_) return;  // a duplicate on its way out
  Log("Start Method Called.");
  engine::Screen::SetNeverSleep(true);
  StartConsent();
  SetNotiFication();
}

void AdmobMediationManager::Update() {
  if (!StartFirebaseInitialization->exchange(false)) return;
  InitilaizeAds();
  if (FireBaseManager* remote = FireBaseManager::Instance()) remote->Initialize();
}

void AdmobMediationManager::OnDestroy() {
  if (!registered_) return;
  is_initialized = false;
  Forget(rewardedInterstitialAd);
  Forget(appOpen);
}

void AdmobMediationManager::Forget(engine::AdHandle& ad) {
  if (ad) Ads().Destroy(ad);
  ad = 0;
}

// ---- [consent] ----------------------------------------------------------------------------

void AdmobMediationManager::StartConsent() {
  // The answers may come on the consent service's thread: they only post log lines and raise the
  // shared flag; the frame (Update) starts the ad service on the main thread. Starting it from
  // the answer itself would race the frame over is_initialized and the ad objects.
  std::shared_ptr<std::atomic<bool>> finished = StartFirebaseInitialization;
  std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadQueue::Current().inbox();
  engine::AdService* service = &Ads();  // lives as long as the world, which joins its threads
  service->RequestConsentInfoUpdate(false, [finished, inbox, service](std::optional<std::string> error) {
    if (error) {
      inbox->Post([e = *error] { engine::Log::Info("AdmobMediationManager::Error in OnConsentInfoUpdated " + e); });
      finished->store(true);
      return;
    }
    service->LoadAndShowConsentFormIfRequired([finished, inbox](std::optional<std::string> formError) {
      if (formError) inbox->Post([e = *formError] { engine::Log::Error(e); });
      finished->store(true);
    });
  });
}

// ---- [start of the ad service] ------------------------------------------------------------

void AdmobMediationManager::InitilaizeAds() {
  if (is_initialized) return;
  is_initialized = true;
  if (IsTestAds) {
    TestAdsIds test = TestAdsIds::Load();
    AdaptiveBannerIds = test.testAdaptveBannerID;
    BigBannerID = test.testBigBannerID;
    InterestitialID = test.testInterestitialID;
    RewardedID = test.testRewardedID;
    RewardedInterstatialID = test.testRewardedInterstatialID;
    AppOpenID = test.testAppOpenID;
    SetActive(TestAdsWarrning, true);
  }
  engine::Ref<AdmobMediationManager> self(this);
  Ads().Initialize([self](std::map<std::string, engine::AdapterState> adapters) {
    AdmobMediationManager* m = self.get();
    if (!m) return;
    Ads().SetRaiseAdEventsOnMainThread(true);
    Ads().SetAppPauseOnBackground(true);
    for (const auto& [name, state] : adapters) {
      if (state == engine::AdapterState::NotReady) {
        engine::Log::Info("Adapter: " + name + " not ready.");
        continue;
      }
      m->LoadInterstitialAd();
      m->LoadRewardedRequest();
      m->LoadInterstatialRewardedRequest();
      m->LoadAppOpenAd();
      engine::Log::Info("Adapter: " + name + " is initialized.");
    }
  });
}


// ---- [banners] ----------------------------------------------------------------------------

void AdmobMediationManager::ShowAdaptiveBanner() {
  if (adaptiveBannerView) {
    Ads().HideBanner(adaptiveBannerView);
    Forget(adaptiveBannerView);
  }
  const int widthDp = static_cast<int>(engine::Screen::Width() / (engine::Screen::Dpi() / 160.0f));
  adaptiveBannerView = Ads().CreateBanner(AdaptiveBannerIds, Ads().AnchoredAdaptiveBannerSize(widthDp),
                                          {engine::AdPlacement::Anchor::Top});
  const engine::AdHandle view = adaptiveBannerView;
  engine::Ref<AdmobMediationManager> self(this);
  engine::AdEvents e = CommonEvents(kTopBanner);
  e.loaded = [self, view] {
    engine::Log::Info(std::string(kTopBanner.loaded) + Ads().ResponseInfo(view));
    AdmobMediationManager* m = self.get();
    if (m && m->isAppOpenShowingAd && m->adaptiveBannerView == view) {
      Ads().HideBanner(view);
      m->Forget(m->adaptiveBannerView);
    }
  };
  e.loadFailed = [](const std::string& error) { engine::Log::Error(std::string(kTopBanner.loadFailed) + error); };
  Ads().SetEvents(view, std::move(e));
  Ads().LoadBanner(view, CreateAdRequest());
}

void AdmobMediationManager::HideAdaptiveBanner() {
  if (!adaptiveBannerView) return;
  Ads().HideBanner(adaptiveBannerView);
  Forget(adaptiveBannerView);
}

void AdmobMediationManager::ShowTopBanner() {
  const RemoteValues& remote = RemoteValues::Current();
  if (!remote.isShowAds) return;
  engine::Log::Info("Show_Banner ");
  if (remote.isAdmobTopBannerShow)
    if (AdmobMediationManager* ads = Instance()) ads->ShowAdaptiveBanner();
}

void AdmobMediationManager::HideTopBanner() {
  engine::Log::Info("Hiding Banner in Utils.");
  if (RemoteValues::Current().isAdmobTopBannerShow)
    if (AdmobMediationManager* ads = Instance()) ads->HideAdaptiveBanner();
}

void AdmobMediationManager::ShowLargeBanner(int width, int height, int posX, int posY, BigBannerPosition pos) {
  isBigBannerShow = true;
  if (bigBannerView) {
    Ads().HideBanner(bigBannerView);
    Forget(bigBannerView);
  }
  using Anchor = engine::AdPlacement::Anchor;
  switch (pos) {
    case BigBannerPosition::bottomRight:
      bigBannerView = Ads().CreateBanner(BigBannerID, engine::AdSize::MediumRectangle(), {Anchor::BottomRight});
      break;
    case BigBannerPosition::bottomLeft:
      bigBannerView = Ads().CreateBanner(BigBannerID, engine::AdSize::MediumRectangle(), {Anchor::BottomLeft});
      break;
    case BigBannerPosition::Left:
    case BigBannerPosition::Right:
      bigBannerView = Ads().CreateBanner(BigBannerID, {width, height}, {Anchor::Custom, posX, posY});
      break;
    default:
      return;  // not a placement: nothing to build
  }
  const engine::AdHandle view = bigBannerView;
  engine::Ref<AdmobMediationManager> self(this);
  engine::AdEvents e = CommonEvents(kBigBanner);
  e.loaded = [self, view] {
    engine::Log::Info(std::string(kBigBanner.loaded) + Ads().ResponseInfo(view));
    AdmobMediationManager* m = self.get();
    if (m && !m->isBigBannerShow && m->bigBannerView == view) {
      Ads().HideBanner(view);
      m->Forget(m->bigBannerView);
    }
  };
  e.loadFailed = [](const std::string& error) { engine::Log::Error(std::string(kBigBanner.loadFailed) + error); };
  Ads().SetEvents(view, std::move(e));
  Ads().LoadBanner(view, CreateAdRequest());
}

void AdmobMediationManager::HideBigBanner() {
  isBigBannerShow = false;
  if (!bigBannerView) return;
  Ads().HideBanner(bigBannerView);
  Forget(bigBannerView);
}

// ---- [interstitial] -----------------------------------------------------------------------

void AdmobMediationManager::LoadInterstitialAd() {
  if (!is_initialized) return;
  if (const InterstatialClose& hook = intersitialclose.get()) hook();
  Forget(interstitialAd);
  engine::Log::Info("Loading the interstitial ad.");
  engine::Ref<AdmobMediationManager> self(this);
  Ads().Load(engine::AdFormat::Interstitial, InterestitialID, CreateAdRequest(),
             [self](engine::AdHandle ad, std::optional<std::string> error) {
               AdmobMediationManager* m = self.get();
               if (!ad || error) {
                 engine::Log::Error(std::string(kInterstitial.loadFailed) + error.value_or("no ad"));
                 return;
               }
               if (!m) return Ads().Destroy(ad);
               engine::Log::Info(std::string(kInterstitial.loaded) + Ads().ResponseInfo(ad));
               m->Forget(m->interstitialAd);  // a second answer replaces the first
               m->interstitialAd = ad;
               engine::AdEvents e = CommonEvents(kInterstitial);
               e.closed = [self] {
                 if (AdmobMediationManager* x = self.get()) x->LoadInterstitialAd();
                 engine::Log::Info("Interstitial ad full screen content closed.");
               };
               e.failedToShow = [self](const std::string& why) {
                 if (AdmobMediationManager* x = self.get()) x->LoadInterstitialAd();
                 engine::Log::Error(std::string(kInterstitial.showFailed) + why);
               };
               Ads().SetEvents(ad, std::move(e));
             });
}

void AdmobMediationManager::ShowInterstitialAd() {
  if (!is_initialized) return;
  if (interstitialAd && Ads().CanShow(interstitialAd)) {
    engine::Log::Info("Showing interstitial ad.");
    isAD_Call = true;
    Ads().Show(interstitialAd);
    return;
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
  LoadInterstitialAd();
}

// ---- [rewarded formats] -------------------------------------------------------------------

void AdmobMediationManager::SetListener(engine::Component* callingScript) {
  if (!callingScript) return;  // keeps the previous listener
  RewardedcallbackObj = dynamic_cast<RewardedVideoListenrer*>(callingScript) ? callingScript : nullptr;
}

RewardedVideoListenrer* AdmobMediationManager::Listener() const {
  return dynamic_cast<RewardedVideoListenrer*>(RewardedcallbackObj.get());
}

void AdmobMediationManager::LoadRewardedRequest() {
  if (!is_initialized) return;
  Forget(rewardedAd);
  engine::Ref<AdmobMediationManager> self(this);
  Ads().Load(engine::AdFormat::Rewarded, RewardedID, CreateAdRequest(),
             [self](engine::AdHandle ad, std::optional<std::string> error) {
               AdmobMediationManager* m = self.get();
               if (!ad || error) {
                 engine::Log::Error(std::string(kRewarded.loadFailed) + error.value_or("no ad"));
                 return;
               }
               if (!m) return Ads().Destroy(ad);
               engine::Log::Info(std::string(kRewarded.loaded) + Ads().ResponseInfo(ad));
               m->Forget(m->rewardedAd);
               m->rewardedAd = ad;
             });
  Log("Requesting Rewarded Ad");
}

bool AdmobMediationManager::IsRewardedVideoAvailable() { return is_initialized && rewardedAd && Ads().CanShow(rewardedAd); }

bool AdmobMediationManager::ShowRewardedAd(engine::Component* callingScript) {
  if (!is_initialized) return false;
  if (!rewardedAd || !Ads().CanShow(rewardedAd)) {
    Log("Cant Show Rewarded Video, Ad not Loaded Yet.");
    LoadRewardedRequest();
    return false;
  }
  SetListener(callingScript);
  isAD_Call = true;
  auto once = std::make_shared<ShowOnce>();
  engine::Ref<AdmobMediationManager> self(this);
  engine::AdEvents e = CommonEvents(kRewarded);
  e.closed = [self, once] {
    AdmobMediationManager* m = self.get();
    if (!m || once->closed) return;
    once->closed = true;
    if (RewardedVideoListenrer* l = m->Listener()) l->RewardedVideoSkip();
    else engine::Log::Info(kNoListener);
    m->LoadRewardedRequest();
    engine::Log::Info("Rewarded ad full screen content closed.");
  };
  e.failedToShow = [self](const std::string& why) {
    engine::Log::Error(std::string(kRewarded.showFailed) + why);
    if (AdmobMediationManager* m = self.get()) m->LoadRewardedRequest();
  };
  Ads().SetEvents(rewardedAd, std::move(e));
  Ads().Show(rewardedAd, [self, once](const engine::AdReward&) {
    AdmobMediationManager* m = self.get();
    if (!m || once->earned) return;
    once->earned = true;
    if (RewardedVideoListenrer* l = m->Listener()) l->RewardedVideoComplete();
    else engine::Log::Info(kNoListener);
  });
  return true;
}

void AdmobMediationManager::LoadInterstatialRewardedRequest() {
  Forget(rewardedInterstitialAd);
  engine::Ref<AdmobMediationManager> self(this);
  Ads().Load(engine::AdFormat::RewardedInterstitial, RewardedInterstatialID, CreateAdRequest(),
             [self](engine::AdHandle ad, std::optional<std::string> error) {
               AdmobMediationManager* m = self.get();
               if (!ad || error) {
                 engine::Log::Error(std::string(kRewardedInterstitial.loadFailed) + error.value_or("no ad"));
                 return;
               }
               if (!m) return Ads().Destroy(ad);
               engine::Log::Info(std::string(kRewardedInterstitial.loaded) + Ads().ResponseInfo(ad));
               m->Forget(m->rewardedInterstitialAd);
               m->rewardedInterstitialAd = ad;
             });
}

bool AdmobMediationManager::IsRewardedIntersitialAvailable() {
  return is_initialized && rewardedInterstitialAd && Ads().CanShow(rewardedInterstitialAd);
}

bool AdmobMediationManager::ShowRewardedInterstitialAd(engine::Component* callingScript) {
  if (!is_initialized) {
    SetActive(NoRewardedCanves, true);
    return false;
  }
  if (!rewardedInterstitialAd || !Ads().CanShow(rewardedInterstitialAd)) {
    SetActive(NoRewardedCanves, true);
    LoadInterstatialRewardedRequest();
    return false;
  }
  SetListener(callingScript);
  isAD_Call = true;
  auto once = std::make_shared<ShowOnce>();
  engine::Ref<AdmobMediationManager> self(this);
  engine::AdEvents e = CommonEvents(kRewardedInterstitial);
  e.closed = [self, once] {
    AdmobMediationManager* m = self.get();
    if (!m || once->closed) return;
    once->closed = true;
    if (RewardedVideoListenrer* l = m->Listener()) l->RewardedInterstatiaSkip();
    else engine::Log::Info(kNoListener);
    m->LoadInterstatialRewardedRequest();
    engine::Log::Info("Rewarded interstitial ad full screen content closed.");
  };
  e.failedToShow = [self](const std::string& why) {
    AdmobMediationManager* m = self.get();
    if (m) {
      SetActive(m->NoRewardedCanves, true);
      m->LoadInterstatialRewardedRequest();
    }
    engine::Log::Error(std::string(kRewardedInterstitial.showFailed) + why);
  };
  Ads().SetEvents(rewardedInterstitialAd, std::move(e));
  Ads().Show(rewardedInterstitialAd, [self, once](const engine::AdReward&) {
    AdmobMediationManager* m = self.get();
    if (!m || once->earned) return;
    once->earned = true;
    if (RewardedVideoListenrer* l = m->Listener()) l->RewardedInterstatialComplete();
    else engine::Log::Info(kNoListener);
  });
  return true;
}

// ---- [app open] ---------------------------------------------------------------------------

void AdmobMediationManager::LoadAppOpenAd() {
  Forget(appOpen);
  engine::Ref<AdmobMediationManager> self(this);
  Ads().Load(engine::AdFormat::AppOpen, AppOpenID, CreateAdRequest(),
             [self](engine::AdHandle ad, std::optional<std::string> error) {
               AdmobMediationManager* m = self.get();
               if (!ad || error) {
                 engine::Log::Error(std::string(kAppOpen.loadFailed) + error.value_or("no ad"));
                 return;
               }
               if (!m) return Ads().Destroy(ad);
               engine::Log::Info(std::string(kAppOpen.loaded) + Ads().ResponseInfo(ad));
               m->Forget(m->appOpen);
               m->appOpen = ad;
               engine::AdEvents e = CommonEvents(kAppOpen);
               e.opened = [self] {
                 engine::Log::Info("Displayed app open ad");
                 if (AdmobMediationManager* x = self.get()) x->isAppOpenShowingAd = true;
                 engine::Log::Info("App open ad full screen content opened.");
               };
               auto over = [self] {
                 AdmobMediationManager* x = self.get();
                 if (!x) return;
                 SetActive(x->LoadingScreen, false);
                 x->isAppOpenShowingAd = false;
                 ShowTopBanner();
                 x->LoadAppOpenAd();
               };
               e.closed = [over] {
                 over();
                 engine::Log::Info("App open ad full screen content closed.");
               };
               e.failedToShow = [over](const std::string& why) {
                 over();
                 engine::Log::Error(std::string(kAppOpen.showFailed) + why);
               };
               Ads().SetEvents(ad, std::move(e));
               // The first app-open ad of the launch is the launch ad, whatever becomes of it.
               if (!m->isfirsttime) {
                 m->ShowAdAppOpenIfAvailable();
                 m->isfirsttime = true;
               }
             });
}

void AdmobMediationManager::ShowAdAppOpenIfAvailable() {
  const RemoteValues& remote = RemoteValues::Current();
  if (!remote.isShowAds) return;
  if (!remote.isAdmobAppOpenShow) {
    engine::Log::Info("max Showing app open ad.");
    return;
  }
  if (!is_initialized) return;
  if (appOpen && Ads().CanShow(appOpen) && !isAppOpenShowingAd) {
    engine::Log::Info("Showing app open ad.");
    isAD_Call = true;
    SetActive(LoadingScreen, true);
    HideTopBanner();
    Ads().Show(appOpen);
    return;
  }
  if (!isAppOpenShowingAd) {
    ShowTopBanner();
    LoadAppOpenAd();
  }
}

void AdmobMediationManager::OnApplicationPause(bool paused) {
  if (paused || !registered_ || !is_initialized) return;
  if (isAD_Call) {
    isAD_Call = false;
    return;
  }
  ShowAdAppOpenIfAvailable();
}

// ---- [reminder notification] --------------------------------------------------------------

void AdmobMediationManager::SetNotiFication() {
  engine::NotificationService& notifications = engine::Notifications::Service();
  notifications.CancelAllDisplayed();
  notifications.RegisterChannel({"channel_id", "Notification Channel", "Reminder notifications"});
  const auto& texts = notificationData.notificationText;
  if (texts.empty()) return;
  const NotificationText& pick = texts[engine::Random::Range(0, static_cast<int>(texts.size()))];
  std::chrono::duration<double> delay{};
  switch (notificationData.notificationDealyType) {
    case NotificationDealyType::Hours: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer * 3600.0); break;
    case NotificationDealyType::Minutes: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer * 60.0); break;
    case NotificationDealyType::Seconds: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer); break;
  }
  engine::LocalNotification n{"channel_id", pick.title, pick.text,
                              std::chrono::system_clock::now() +
                                  std::chrono::duration_cast<std::chrono::system_clock::duration>(delay)};
  const int id = notifications.Schedule(n);
  if (notifications.Status(id) == engine::NotificationStatus::Scheduled) {
    // Removes this one and any left by earlier launches: one reminder, due after the latest launch.
    notifications.CancelAll();
    notifications.Schedule(n);
  }
}
