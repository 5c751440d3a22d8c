/*
 * Runs the game's ads through shared load, show and callback routines, with a constant table per
 * slot supplying the unit, the handle and the rules. Start asks for consent, the answer raises an
 * atomic flag, and Update takes it on the main thread and starts the ad service, whose answer
 * requests the full-screen ads. A full-screen ad that closes or fails to show leads to the next
 * load. Callbacks look the manager up again before using it, as it may be gone by then. isAD_Call
 * links the show routines to the resume handler, and isAppOpenShowingAd keeps the top banner away
 * from an app-open ad.
 */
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

// The manager that registered first. Awake compares itself with it to drop duplicates, and
// Instance fills it when asked before an Awake has done so.
engine::PerWorld<engine::Ref<AdmobMediationManager>> AdmobMediationManager::_instance;
engine::PerWorld<InterstatialClose> AdmobMediationManager::intersitialclose;

namespace {

// The pattern must hold both {0} and {1}: a missing one makes find return npos, and replace then
// throws.
std::string PaidLine(const char* pattern, const engine::AdValue& v) {
  std::string line = pattern;
  line.replace(line.find("{0}"), 3, std::to_string(v.value));
  line.replace(line.find("{1}"), 3, v.currencyCode);
  return line;
}

const char* const kNoListener = "Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.";

engine::AdService& Ads() { return engine::AdNetwork::Service(); }

// A reference left unset is skipped, so callers need not check the optional panels.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

// ---- [the six ad slots] -------------------------------------------------------------------

// One ad object of the manager: its unit and ad (or banner view), its log texts, and the rules in
// which it differs from the others. The load, show and callback routines below read these alone.
struct AdmobMediationManager::AdSlot {
  engine::AdFormat format;
  // Pointers to members rather than values: the constant table works on whichever manager applies
  // it with this->*, and a unit id replaced by InitilaizeAds is picked up at the next load.
  std::string AdmobMediationManager::*unit;    // the scene's ad unit
  engine::AdHandle AdmobMediationManager::*ad;  // the loaded ad, or the banner view
  // Log texts.
  const char* subject;      // "<subject> recorded an impression." and the like
  const char* paidPattern;  // "... paid {0} {1}."
  const char* eventPrefix;  // the analytics revenue event, before "<value>_Curruncycode_<code>"
  const char* loaded;       // followed by the response
  const char* loadFailed;   // followed by the error
  const char* showFailed;   // followed by the reason (full-screen formats)

  // Banners: a view that loads while this flag reads `unwantedWhen` is removed again.
  bool AdmobMediationManager::*unwantedFlag = nullptr;
  // The top banner uses true with isAppOpenShowingAd (unwanted while that ad is up); the big
  // banner uses false with isBigBannerShow (unwanted once hidden).
  bool unwantedWhen = false;

  // Loads of the full-screen formats.
  bool waitsForStart = false;           // before the ad service has started, a load asks for nothing
  bool runsLoadHook = false;            // intersitialclose runs before each load
  const char* loadingLine = nullptr;    // logged before the request
  const char* requestedLine = nullptr;  // the manager's line after the request

  // Formats whose callbacks are set when they load (else when they show): what follows a close or
  // a failed show, the flag an opened ad raises after its own first line, and the launch ad.
  void (AdmobMediationManager::*afterShow)() = nullptr;
  // Raised by the opened callback; lowering it again is up to the slot's afterShow.
  bool AdmobMediationManager::*showingFlag = nullptr;
  const char* displayedLine = nullptr;
  bool launchAd = false;  // the first one loaded in a launch shows at once

  // The rewarded formats: what the listener hears, the panel that says no rewarded ad is there
  // (when it cannot show or its show fails), the manager's line when none is loaded, and whether a
  // failed show's line comes before its reload.
  void (RewardedVideoListenrer::*earned)() = nullptr;
  void (RewardedVideoListenrer::*skipped)() = nullptr;
  bool tellsNoRewarded = false;
  const char* notReadyLine = nullptr;
  bool failureLineFirst = false;
};

// A banner whose load ends while the app-open ad is on screen is taken down again; AppOpenOver
// asks for a new one afterwards.
const AdmobMediationManager::AdSlot AdmobMediationManager::kTopBanner{
    .format = engine::AdFormat::Banner,
    .unit = &AdmobMediationManager::AdaptiveBannerIds,
    .ad = &AdmobMediationManager::adaptiveBannerView,
    .subject = "Adaptive Banner view",
    .paidPattern = "Adaptive Banner view paid {0} {1}.",
    .eventPrefix = "Adaptive _BannerAd_value_",
    .loaded = "Banner view loaded an ad with response : ",
    .loadFailed = "Adaptive Banner view failed to load an ad with error : ",
    .showFailed = "",
    .unwantedFlag = &AdmobMediationManager::isAppOpenShowingAd,
    .unwantedWhen = true,
};

// Kept only while isBigBannerShow is true, which ShowLargeBanner sets before it places the view.
const AdmobMediationManager::AdSlot AdmobMediationManager::kBigBanner{
    .format = engine::AdFormat::Banner,
    .unit = &AdmobMediationManager::BigBannerID,
    .ad = &AdmobMediationManager::bigBannerView,
    .subject = "Big  Banner view",
    .paidPattern = "Big Banner view paid {0} {1}.",
    .eventPrefix = "Big_BannerAd_value_",
    .loaded = "Banner view loaded an ad with response : ",
    .loadFailed = "Adaptive Banner view failed to load an ad with error : ",
    .showFailed = "",
    .unwantedFlag = &AdmobMediationManager::isBigBannerShow,
    .unwantedWhen = false,
};

// Having an afterShow, this slot gets its callbacks when the ad arrives, so ShowInterstitialAd has
// only to show it. A close or a failed show goes straight to the next load.
const AdmobMediationManager::AdSlot AdmobMediationManager::kInterstitial{
    .format = engine::AdFormat::Interstitial,
    .unit = &AdmobMediationManager::InterestitialID,
    .ad = &AdmobMediationManager::interstitialAd,
    .subject = "Interstitial ad",
    .paidPattern = "Interstitial ad paid {0} {1}.",
    .eventPrefix = "InterstaialAd_value_",
    .loaded = "Interstitial ad loaded with response : ",
    .loadFailed = "interstitial ad failed to load an ad with error : ",
    .showFailed = "Interstitial ad failed to open full screen content with error : ",
    .waitsForStart = true,
    .runsLoadHook = true,
    .loadingLine = "Loading the interstitial ad.",
    .afterShow = &AdmobMediationManager::LoadInterstitialAd,
};

// With no afterShow, the callbacks are attached by ShowRewardedSlot, where the listener for that
// show is known. When no ad is ready the player sees no panel; only a log line is written.
const AdmobMediationManager::AdSlot AdmobMediationManager::kRewarded{
    .format = engine::AdFormat::Rewarded,
    .unit = &AdmobMediationManager::RewardedID,
    .ad = &AdmobMediationManager::rewardedAd,
    .subject = "Rewarded ad",
    .paidPattern = "Rewarded ad paid {0} {1}.",
    .eventPrefix = "Rewarded_Ad_value_",
    .loaded = "Rewarded ad loaded with response : ",
    .loadFailed = "Rewarded ad failed to load an ad with error : ",
    .showFailed = "Rewarded ad failed to open full screen content with error : ",
    .waitsForStart = true,
    .requestedLine = "Requesting Rewarded Ad",
    .earned = &RewardedVideoListenrer::RewardedVideoComplete,
    .skipped = &RewardedVideoListenrer::RewardedVideoSkip,
    .notReadyLine = "Cant Show Rewarded Video, Ad not Loaded Yet.",
    .failureLineFirst = true,
};

// Has no waitsForStart, so unlike kRewarded its load goes out even before is_initialized is set. A
// show that cannot happen puts up NoRewardedCanves.
const AdmobMediationManager::AdSlot AdmobMediationManager::kRewardedInterstitial{
    .format = engine::AdFormat::RewardedInterstitial,
    .unit = &AdmobMediationManager::RewardedInterstatialID,
    .ad = &AdmobMediationManager::rewardedInterstitialAd,
    .subject = "Rewarded interstitial ad",
    .paidPattern = "Rewarded interstitial ad paid {0} {1}.",
    .eventPrefix = "RewardedInterStatial_value_",
    .loaded = "Rewarded interstitial ad loaded with response : ",
    .loadFailed = "rewarded interstitial ad failed to load an ad with error : ",
    .showFailed = "Rewarded interstitial ad failed to open full screen content with error : ",
    .earned = &RewardedVideoListenrer::RewardedInterstatialComplete,
    .skipped = &RewardedVideoListenrer::RewardedInterstatiaSkip,
    .tellsNoRewarded = true,
};

// The opened callback raises isAppOpenShowingAd and AppOpenOver lowers it, so between the two no
// second app-open ad is shown or loaded by ShowAdAppOpenIfAvailable.
const AdmobMediationManager::AdSlot AdmobMediationManager::kAppOpen{
    .format = engine::AdFormat::AppOpen,
    .unit = &AdmobMediationManager::AppOpenID,
    .ad = &AdmobMediationManager::appOpen,
    .subject = "App open ad",
    .paidPattern = "App open ad paid {0} {1}.",
    .eventPrefix = "AppOpen_value_",
    .loaded = "App open ad loaded with response : ",
    .loadFailed = "app open ad failed to load an ad with error : ",
    .showFailed = "App open ad failed to open full screen content with error : ",
    .afterShow = &AdmobMediationManager::AppOpenOver,
    .showingFlag = &AdmobMediationManager::isAppOpenShowingAd,
    .displayedLine = "Displayed app open ad",
    .launchAd = true,
};

// The events every slot logs the same way: revenue (also sent to analytics), impression, click,
// opened and closed.
engine::AdEvents AdmobMediationManager::CommonEvents(const AdSlot& slot) {
  engine::AdEvents e;
  // The callbacks run after this returns and keep this pointer, so a slot must outlive them, as
  // the static constants do. A temporary AdSlot passed here would leave them dangling.
  const AdSlot* s = &slot;
  e.paid = [s](const engine::AdValue& v) {
    engine::Log::Info(PaidLine(s->paidPattern, v));
    CustomAnalytics::logDesignEvent(s->eventPrefix + std::to_string(v.value) + "_Curruncycode_" + v.currencyCode);
  };
  e.impression = [s] { engine::Log::Info(std::string(s->subject) + " recorded an impression."); };
  e.clicked = [s] { engine::Log::Info(std::string(s->subject) + " was clicked."); };
  e.opened = [s] { engine::Log::Info(std::string(s->subject) + " full screen content opened."); };
  e.closed = [s] { engine::Log::Info(std::string(s->subject) + " full screen content closed."); };
  return e;
}

// Does nothing when there is no view, so it can be called ahead of every placement.
void AdmobMediationManager::RemoveBanner(const AdSlot& slot) {
  // A reference to the manager's own field, so that Forget zeroes the stored handle and not a
  // copy.
  engine::AdHandle& view = this->*slot.ad;
  if (!view) return;
  Ads().HideBanner(view);
  Forget(view);
}

// Call RemoveBanner for the slot first: the new handle overwrites the stored one, and an older
// view would be left on screen with nothing holding its handle.
void AdmobMediationManager::PlaceBanner(const AdSlot& slot, engine::AdSize size, engine::AdPlacement placement) {
  const engine::AdHandle view = this->*slot.ad = Ads().CreateBanner(this->*slot.unit, size, placement);
  engine::Ref<AdmobMediationManager> self(this);
  const AdSlot* s = &slot;
  engine::AdEvents e = CommonEvents(slot);
  e.loaded = [self, view, s] {
    engine::Log::Info(s->loaded + Ads().ResponseInfo(view));
    AdmobMediationManager* m = self.get();
    // The handle is compared as well as the flag: a late answer for a view that has since been
    // replaced must not remove its successor.
    if (m && m->*s->unwantedFlag == s->unwantedWhen && m->*s->ad == view) m->RemoveBanner(*s);
  };
  e.loadFailed = [s](const std::string& error) { engine::Log::Error(s->loadFailed + error); };
  // Attached before the load is requested, so that a quick answer finds its callbacks.
  Ads().SetEvents(view, std::move(e));
  Ads().LoadBanner(view, CreateAdRequest());
}

// Replaces the slot's ad. The held one is destroyed before the request, so until an answer comes
// the handle is 0 and the slot counts as not ready. Requests may overlap; the last ad to arrive is
// the one kept.
void AdmobMediationManager::LoadSlot(const AdSlot& slot) {
  if (slot.waitsForStart && !is_initialized) return;
  if (slot.runsLoadHook)
    if (const InterstatialClose& hook = intersitialclose.get()) hook();
  Forget(this->*slot.ad);
  if (slot.loadingLine) engine::Log::Info(slot.loadingLine);
  engine::Ref<AdmobMediationManager> self(this);
  const AdSlot* s = &slot;
  Ads().Load(slot.format, this->*slot.unit, CreateAdRequest(),
             [self, s](engine::AdHandle ad, std::optional<std::string> error) {
               AdmobMediationManager* m = self.get();
               // Either a missing ad or an error counts as failure. The slot then stays empty with
               // no retry here; the next attempt to show the ad asks again.
               if (!ad || error) {
                 engine::Log::Error(s->loadFailed + error.value_or("no ad"));
                 return;
               }
               // The manager went away while the ad was loading, so nothing would hold the handle:
               // it is released here.
               if (!m) return Ads().Destroy(ad);
               engine::Log::Info(s->loaded + Ads().ResponseInfo(ad));
               m->Forget(m->*s->ad);  // a second answer replaces the first
               // Stored before ListenFromLoad, which may show the ad at once and looks for it in
               // this field.
               m->*s->ad = ad;
               if (s->afterShow) m->ListenFromLoad(*s, ad);
             });
  if (slot.requestedLine) Log(slot.requestedLine);
}

// Attaches callbacks to an ad that has just loaded, for slots that define afterShow. The common
// events are the base; the close and failure handlers are replaced by ones that also run
// afterShow, and the opened handler only where the slot has a showing flag.
void AdmobMediationManager::ListenFromLoad(const AdSlot& slot, engine::AdHandle ad) {
  engine::Ref<AdmobMediationManager> self(this);
  const AdSlot* s = &slot;
  engine::AdEvents e = CommonEvents(slot);
  if (slot.showingFlag)
    e.opened = [self, s] {
      engine::Log::Info(s->displayedLine);
      if (AdmobMediationManager* x = self.get()) x->*s->showingFlag = true;
      engine::Log::Info(std::string(s->subject) + " full screen content opened.");
    };
  // What follows a show replaces the ad, and with it these callbacks: they keep what they need on
  // the stack first.
  e.closed = [self, s] {
    const AdSlot* slot = s;
    if (AdmobMediationManager* x = self.get()) (x->*slot->afterShow)();
    engine::Log::Info(std::string(slot->subject) + " full screen content closed.");
  };
  e.failedToShow = [self, s](const std::string& why) {
    const AdSlot* slot = s;
    const std::string reason = why;
    if (AdmobMediationManager* x = self.get()) (x->*slot->afterShow)();
    engine::Log::Error(slot->showFailed + reason);
  };
  Ads().SetEvents(ad, std::move(e));
  // The first app-open ad of the launch is the launch ad, whatever becomes of it.
  if (slot.launchAd && !isfirsttime) {
    // Reached while isfirsttime is still false, with the events already attached. App-open ads
    // loaded later wait for a call such as the one in OnApplicationPause.
    ShowAdAppOpenIfAvailable();
    isfirsttime = true;
  }
}

// True means that a show was requested, not that a reward was earned: the outcome comes later
// through the listener. On false nothing was shown, and the listener has been neither changed nor
// called.
bool AdmobMediationManager::ShowRewardedSlot(const AdSlot& slot, engine::Component* callingScript) {
  if (!is_initialized) {
    if (slot.tellsNoRewarded) SetActive(NoRewardedCanves, true);
    return false;
  }
  const engine::AdHandle ad = this->*slot.ad;
  if (!ad || !Ads().CanShow(ad)) {
    if (slot.tellsNoRewarded) SetActive(NoRewardedCanves, true);
    if (slot.notReadyLine) Log(slot.notReadyLine);
    // A refused attempt also starts a load, so a later one may find an ad ready.
    LoadSlot(slot);
    return false;
  }
  // Set before Show, since the reward and close callbacks look the listener up when they run.
  SetListener(callingScript);
  isAD_Call = true;
  // Shared by the close and reward callbacks, which outlive this call. Its separate flags let each
  // outcome reach the listener at most once in a show, and the next show starts with a fresh pair.
  auto once = std::make_shared<ShowOnce>();
  engine::Ref<AdmobMediationManager> self(this);
  const AdSlot* s = &slot;
  engine::AdEvents e = CommonEvents(slot);
  // The reload replaces the ad, and with it these callbacks: they keep what they need on the stack.
  e.closed = [self, once, s] {
    const AdSlot* slot = s;
    AdmobMediationManager* m = self.get();
    // A repeated close stops here. Otherwise it would tell the listener twice and throw away the
    // ad loaded after the first.
    if (!m || once->closed) return;
    once->closed = true;
    if (RewardedVideoListenrer* l = m->Listener()) (l->*slot->skipped)();
    else engine::Log::Info(kNoListener);
    m->LoadSlot(*slot);
    engine::Log::Info(std::string(slot->subject) + " full screen content closed.");
  };
  e.failedToShow = [self, s](const std::string& why) {
    const AdSlot* slot = s;
    const std::string reason = why;
    if (slot->failureLineFirst) engine::Log::Error(slot->showFailed + reason);
    // A failed show is reported by the log and, for slots with tellsNoRewarded, the panel; the
    // listener is not called on this path.
    if (AdmobMediationManager* m = self.get()) {
      if (slot->tellsNoRewarded) SetActive(m->NoRewardedCanves, true);
      m->LoadSlot(*slot);
    }
    if (!slot->failureLineFirst) engine::Log::Error(slot->showFailed + reason);
  };
  Ads().SetEvents(ad, std::move(e));
  Ads().Show(ad, [self, once, s](const engine::AdReward&) {
    AdmobMediationManager* m = self.get();
    if (!m || once->earned) return;
    once->earned = true;
    if (RewardedVideoListenrer* l = m->Listener()) (l->*s->earned)();
    else engine::Log::Info(kNoListener);
  });
  return true;
}

// ---- [life] -------------------------------------------------------------------------------

AdmobMediationManager* AdmobMediationManager::Instance() {
  // Returns the registered manager, or searches the scene and registers what it finds. The result
  // is null when there is none, so callers check it. A manager registered this way still passes
  // its own Awake, which accepts itself.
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
    // The first manager stays. This one leaves registered_ unset, and Start, OnDestroy and
    // OnApplicationPause test that, so a duplicate neither asks for consent nor releases ads.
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
  // Reads and clears the flag in one atomic step, so one raise starts things once and a raise from
  // another thread cannot slip in between the read and the clear.
  if (!StartFirebaseInitialization->exchange(false)) return;
  InitilaizeAds();
  if (FireBaseManager* remote = FireBaseManager::Instance()) remote->Initialize();
}

void AdmobMediationManager::OnDestroy() {
  if (!registered_) return;
  // Cleared before the ads are released, so that show calls and waiting loads arriving from here
  // on turn back.
  is_initialized = false;
  Forget(rewardedInterstitialAd);
  Forget(appOpen);
}

// Zero is the value for no ad. Because the handle is zeroed through the reference, calling this
// again on the same field does nothing.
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
  // Taken here and shared with the callbacks, so they can hand their log lines over without
  // touching the manager.
  std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadQueue::Current().inbox();
  engine::AdService* service = &Ads();  // lives as long as the world, which joins its threads
  service->RequestConsentInfoUpdate(false, [finished, inbox, service](std::optional<std::string> error) {
    if (error) {
      inbox->Post([e = *error] { engine::Log::Info("AdmobMediationManager::Error in OnConsentInfoUpdated " + e); });
      // Raised on failure too: start-up goes on whether the consent update or its form worked or
      // not. Without this an error would leave the ad service and the remote values waiting.
      finished->store(true);
      return;
    }
    // Asked for only after the update has succeeded. The flag then waits for the form's answer, so
    // the ads do not start while the form is still open.
    service->LoadAndShowConsentFormIfRequired([finished, inbox](std::optional<std::string> formError) {
      if (formError) inbox->Post([e = *formError] { engine::Log::Error(e); });
      finished->store(true);
    });
  });
}

// ---- [start of the ad service] ------------------------------------------------------------

void AdmobMediationManager::InitilaizeAds() {
  if (is_initialized) return;
  // Set before the service has answered, so it means that the start was requested, not that
  // adapters are ready. It also keeps a second call from initializing again in the meantime.
  is_initialized = true;
  // The test ids overwrite the scene's for this run. This has to come before Initialize, since the
  // loads that follow its answer read the ids from these fields.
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
    // The callbacks change the manager's fields and scene objects, so they need to arrive on the
    // main thread.
    Ads().SetRaiseAdEventsOnMainThread(true);
    Ads().SetAppPauseOnBackground(true);
    // The loads are requested for each adapter that is ready: with two ready, a slot is asked for
    // twice and LoadSlot sorts out the answers. If none is ready, nothing is loaded here. Banners
    // are not part of this; they load when shown.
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
  RemoveBanner(kTopBanner);
  // Pixels to density-independent units, with 160 dpi as one to one: 1080 pixels at 480 dpi are
  // 1080 / 3 = 360.
  const int widthDp = static_cast<int>(engine::Screen::Width() / (engine::Screen::Dpi() / 160.0f));
  PlaceBanner(kTopBanner, Ads().AnchoredAdaptiveBannerSize(widthDp), {engine::AdPlacement::Anchor::Top});
}

void AdmobMediationManager::HideAdaptiveBanner() { RemoveBanner(kTopBanner); }

void AdmobMediationManager::ShowTopBanner() {
  const RemoteValues& remote = RemoteValues::Current();
  // isShowAds switches ads off as a whole; isAdmobTopBannerShow below governs this banner alone.
  // Both must be on.
  if (!remote.isShowAds) return;
  engine::Log::Info("Show_Banner ");
  if (remote.isAdmobTopBannerShow)
    if (AdmobMediationManager* ads = Instance()) ads->ShowAdaptiveBanner();
}

// Does not look at isShowAds, so a banner already up can still be taken down after ads are
// switched off.
void AdmobMediationManager::HideTopBanner() {
  engine::Log::Info("Hiding Banner in Utils.");
  if (RemoteValues::Current().isAdmobTopBannerShow)
    if (AdmobMediationManager* ads = Instance()) ads->HideAdaptiveBanner();
}

void AdmobMediationManager::ShowLargeBanner(int width, int height, int posX, int posY, BigBannerPosition pos) {
  // Set before the view is placed: the loaded callback removes a big banner that finds this flag
  // false.
  isBigBannerShow = true;
  RemoveBanner(kBigBanner);
  using Anchor = engine::AdPlacement::Anchor;
  // The two corner positions use the standard medium rectangle and ignore the numbers passed in.
  // Left and Right share one case: only there do width, height, posX and posY count, and the
  // caller's coordinates decide the side.
  switch (pos) {
    case BigBannerPosition::bottomRight:
      return PlaceBanner(kBigBanner, engine::AdSize::MediumRectangle(), {Anchor::BottomRight});
    case BigBannerPosition::bottomLeft:
      return PlaceBanner(kBigBanner, engine::AdSize::MediumRectangle(), {Anchor::BottomLeft});
    case BigBannerPosition::Left:
    case BigBannerPosition::Right:
      return PlaceBanner(kBigBanner, {width, height}, {Anchor::Custom, posX, posY});
    default:
      return;  // not a placement: nothing to build
  }
}

void AdmobMediationManager::HideBigBanner() {
  isBigBannerShow = false;
  RemoveBanner(kBigBanner);
}

// ---- [interstitial] -----------------------------------------------------------------------

void AdmobMediationManager::LoadInterstitialAd() { LoadSlot(kInterstitial); }

void AdmobMediationManager::ShowInterstitialAd() {
  if (!is_initialized) return;
  if (interstitialAd && Ads().CanShow(interstitialAd)) {
    engine::Log::Info("Showing interstitial ad.");
    // Showing an ad can pause the app. This mark tells OnApplicationPause that the coming resume
    // belongs to the ad.
    isAD_Call = true;
    Ads().Show(interstitialAd);
    return;
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
  // A failed attempt doubles as the retry after an earlier load error.
  LoadInterstitialAd();
}

// ---- [rewarded formats] -------------------------------------------------------------------

void AdmobMediationManager::SetListener(engine::Component* callingScript) {
  if (!callingScript) return;  // keeps the previous listener
  // A component that does not implement the interface clears the listener instead of keeping the
  // old one, so a reward cannot go to the script of an earlier show.
  RewardedcallbackObj = dynamic_cast<RewardedVideoListenrer*>(callingScript) ? callingScript : nullptr;
}

// Cast at each use from the stored component. Null when no suitable listener is set, in which case
// the callbacks log kNoListener.
RewardedVideoListenrer* AdmobMediationManager::Listener() const {
  return dynamic_cast<RewardedVideoListenrer*>(RewardedcallbackObj.get());
}

void AdmobMediationManager::LoadRewardedRequest() { LoadSlot(kRewarded); }

// Only a query: unlike ShowRewardedAd it does not start a load when the answer is no.
bool AdmobMediationManager::IsRewardedVideoAvailable() { return is_initialized && rewardedAd && Ads().CanShow(rewardedAd); }

bool AdmobMediationManager::ShowRewardedAd(engine::Component* callingScript) {
  return ShowRewardedSlot(kRewarded, callingScript);
}

void AdmobMediationManager::LoadInterstatialRewardedRequest() { LoadSlot(kRewardedInterstitial); }

bool AdmobMediationManager::IsRewardedIntersitialAvailable() {
  return is_initialized && rewardedInterstitialAd && Ads().CanShow(rewardedInterstitialAd);
}

bool AdmobMediationManager::ShowRewardedInterstitialAd(engine::Component* callingScript) {
  return ShowRewardedSlot(kRewardedInterstitial, callingScript);
}

// ---- [app open] ---------------------------------------------------------------------------

void AdmobMediationManager::LoadAppOpenAd() { LoadSlot(kAppOpen); }

// Runs after an app-open ad closes and also after it fails to show, so the loading screen goes
// away in both cases.
void AdmobMediationManager::AppOpenOver() {
  SetActive(LoadingScreen, false);
  // Lowered before the banner is asked for: kTopBanner removes a view that finishes loading while
  // this is still true.
  isAppOpenShowingAd = false;
  ShowTopBanner();
  LoadAppOpenAd();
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
    // The loading screen goes up and the banner comes down before the ad is shown; AppOpenOver
    // undoes both.
    SetActive(LoadingScreen, true);
    HideTopBanner();
    Ads().Show(appOpen);
    return;
  }
  // No ad was ready: bring the banner back and load one for next time. While an app-open ad is on
  // screen this is skipped, because a load would destroy the ad being shown.
  if (!isAppOpenShowingAd) {
    ShowTopBanner();
    LoadAppOpenAd();
  }
}

void AdmobMediationManager::OnApplicationPause(bool paused) {
  // Only a resume matters, and only for the registered manager once the ad service has been
  // started.
  if (paused || !registered_ || !is_initialized) return;
  // Uses up the mark left by a show. For example, an interstitial sets it, the resume after that
  // ad clears it and stops here, and the next return from the background may show an app-open ad.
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
  // With no texts there is nothing to pick, and reminders scheduled by earlier launches are left
  // as they are.
  if (texts.empty()) return;
  // Relies on Range leaving out its upper bound, as size() is one past the last index.
  const NotificationText& pick = texts[engine::Random::Range(0, static_cast<int>(texts.size()))];
  std::chrono::duration<double> delay{};
  switch (notificationData.notificationDealyType) {
    // The timer is converted to seconds: 2 gives 7200 with Hours, 120 with Minutes and 2 with
    // Seconds.
    case NotificationDealyType::Hours: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer * 3600.0); break;
    case NotificationDealyType::Minutes: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer * 60.0); break;
    case NotificationDealyType::Seconds: delay = std::chrono::duration<double>(notificationData.notificationDealyTimer); break;
  }
  engine::LocalNotification n{"channel_id", pick.title, pick.text,
                              std::chrono::system_clock::now() +
                                  std::chrono::duration_cast<std::chrono::system_clock::duration>(delay)};
  // The first scheduling serves as a trial: older reminders are cleared only if its status shows
  // that it was accepted.
  const int id = notifications.Schedule(n);
  if (notifications.Status(id) == engine::NotificationStatus::Scheduled) {
    // Removes this one and any left by earlier launches: one reminder, due after the latest launch.
    notifications.CancelAll();
    // Scheduled again because CancelAll took the trial one too. It is the same notification, so
    // its due time has not moved.
    notifications.Schedule(n);
  }
}
