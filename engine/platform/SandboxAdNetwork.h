#pragma once
// The sandbox ad network: an in-process stand-in for the phone's advertising service, with test
// ads only. It answers like the real service (consent, start-up with adapters, loads after a
// latency with a fill rate, shows with opened / impression / paid / reward / closed events) so the
// game's ad code runs unchanged on the desktop and in tests.
//
// What it covers and what it lacks:
//   - consent: the form is a real panel when a presenter is set (SandboxAdScreens on the desktop);
//     the answer is kept in the progress store under "SandboxAdConsent" (0 none, 1 yes, 2 no) and
//     ResetConsent forgets it. Without a presenter the form is dismissed unanswered.
//   - full-screen ads stay up until Close() (the close button) or `autoCloseSeconds`; a rewarded
//     format earns its reward after `rewardAfterSeconds` on screen, and a close before that earns
//     nothing, as a real rewarded ad skipped early does.
//   - banners: views with a size and a place, drawn by the presenter; no real creatives.
//   - a frequency cap, as networks keep one: after an interstitial has shown, a request for
//     another within `interstitialCapSeconds` is declined with the no-fill answer.
//   - no network traffic, no mediation, no personalisation.
// Faults (faults()) make it fail in the ways real networks do, for tests.
//
// Settings file assets/settings/sandbox_ads.json, every key optional:
//   "initSeconds" (0.2), "loadSeconds" (3), "fillRate" 0..1 (1), "rewardAfterSeconds" (5),
//   "interstitialCapSeconds" (60; 0: no cap),
//   "autoCloseSeconds" (-1: never; headless runs use it), "consentRequired" (true), "seed" (1),
//   "adapters": {"name": 0 or 1} ({"SandboxAdapter": 1}), "paidValue" micros (1200),
//   "currencyCode" ("USD").
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerThread.h"
#include "engine/platform/AdService.h"

namespace engine {

struct SandboxAdSettings {
  double initSeconds = 0.2;
  // A full-screen ad takes a few seconds to come over a phone's network.
  double loadSeconds = 3;
  double fillRate = 1.0;
  double interstitialCapSeconds = 60;
  double rewardAfterSeconds = 5;
  double autoCloseSeconds = -1;
  bool consentRequired = true;
  std::uint32_t seed = 1;
  std::map<std::string, AdapterState> adapters{{"SandboxAdapter", AdapterState::Ready}};
  AdValue paid{1200, "USD"};

  // Reads the settings JSON; a malformed text or a wrong value gets one error line naming
  // `source` and the key, and keeps that default.
  static SandboxAdSettings FromJson(const std::string& text, const std::string& source);
  // assets/settings/sandbox_ads.json, or the defaults when it is missing.
  static SandboxAdSettings FromAssets();
};

// Ways to make the sandbox misbehave; all off by default.
struct SandboxFaults {
  std::optional<std::string> consentUpdateError;  // the consent update answers with this error
  std::optional<std::string> consentFormError;    // the consent form answers with this error
  std::optional<std::string> loadError;           // every load fails with this text
  std::optional<std::string> showError;           // every show fails with this text
  enum class Reward { BeforeClose, AfterClose, Never };
  Reward reward = Reward::BeforeClose;  // when an earned reward is reported
  bool duplicateEvents = false;         // every event is delivered twice
};

// One call the game made, for tests.
struct SandboxCall {
  enum class Kind { ConsentUpdate, ConsentForm, Initialize, Load, Show, CreateBanner, LoadBanner, HideBanner,
                    ShowBanner, Destroy };
  Kind kind;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdHandle ad = 0;
};

// A banner view as it is on screen.
struct SandboxBanner {
  AdHandle handle = 0;
  std::string unitId;
  AdSize size;
  AdPlacement placement;
};

// Draws what the sandbox shows. Calls come on the main thread.
class SandboxAdPresenter {
 public:
  virtual ~SandboxAdPresenter() = default;
  // A full-screen test ad; the presenter offers a close button that calls Close().
  virtual void ShowAd(AdFormat format, const std::string& unitId) = 0;
  virtual void HideAd() = 0;
  // The rewarded ad on screen has earned its reward (it may be closed now without losing it).
  virtual void RewardEarned() {}
  // The consent form; its buttons call AnswerConsent.
  virtual void ShowConsentForm() = 0;
  virtual void HideConsentForm() = 0;
  // The banner views now visible.
  virtual void ShowBanners(const std::vector<SandboxBanner>& visible) = 0;
};

class SandboxAdNetwork final : public AdService {
 public:
  // Store key of the consent answer.
  static constexpr const char* kConsentKey = "SandboxAdConsent";

  explicit SandboxAdNetwork(SandboxAdSettings settings = {});
  ~SandboxAdNetwork() override;

  void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ErrorCallback done) override;
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override;
  bool CanRequestAds() const override;
  void ResetConsent() override;
  void Initialize(std::function<void(std::map<std::string, AdapterState>)> done) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override { eventsOnMainThread_ = onMainThread; }
  void SetAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
  void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  bool CanShow(AdHandle ad) const override;
  void Show(AdHandle ad, std::function<void(const AdReward&)> earned) override;
  AdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
  AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPlacement placement) override;
  void LoadBanner(AdHandle banner, const AdRequest& request) override;
  void HideBanner(AdHandle banner) override;
  void ShowBanner(AdHandle banner) override;
  void SetEvents(AdHandle ad, AdEvents events) override;
  std::string ResponseInfo(AdHandle ad) const override;
  void Destroy(AdHandle ad) override;
  void Tick(double realSeconds) override;

  // ---- what a player does (the presenter's buttons; tests call them directly) ----
  // Closes the full-screen ad on screen; false when none is.
  bool Close();
  // Clicks the ad on screen (a full-screen ad, or the banner `banner`).
  void Click(AdHandle banner = 0);
  // The answer of the consent form; stored at once.
  void AnswerConsent(bool accepted);

  // ---- for the front end and tests ----
  void SetPresenter(std::unique_ptr<SandboxAdPresenter> presenter);
  SandboxFaults& faults() { return faults_; }
  SandboxAdSettings& settings() { return settings_; }
  const std::vector<SandboxCall>& Calls() const { return calls_; }
  int CountCalls(SandboxCall::Kind kind, std::optional<AdFormat> format = {}) const;
  // The full-screen ad on screen, or 0.
  AdHandle Showing() const { return showing_; }
  std::optional<AdFormat> ShowingFormat() const;
  bool ConsentFormShown() const { return consentFormShown_; }
  std::vector<SandboxBanner> VisibleBanners() const;
  bool eventsOnMainThread() const { return eventsOnMainThread_; }
  double Clock() const { return clock_; }

 private:
  enum class AdState { Loaded, Showing, Used };
  struct Ad {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdState state = AdState::Loaded;
    AdEvents events;
    std::function<void(const AdReward&)> earned;
    double shownAt = 0;
    bool rewarded = false;  // the reward was reported
    // Banner views only.
    AdSize size;
    AdPlacement placement;
    bool bannerLoaded = false;
    bool bannerVisible = true;
  };
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> run;
  };

  void At(double due, std::function<void()> run);
  // Runs `event` (twice under the duplicate fault) if `ad` still exists.
  void Deliver(AdHandle ad, const std::function<void(Ad&)>& event);
  Ad* Find(AdHandle ad);
  const Ad* Find(AdHandle ad) const;
  void Earn(AdHandle ad);
  void FinishShow(AdHandle ad, bool earned);
  void RefreshBanners();
  void RunOnWorker(std::function<void()> work);
  std::string ResponseText(AdHandle ad, const Ad& a) const;

  SandboxAdSettings settings_;
  SandboxFaults faults_;
  std::unique_ptr<SandboxAdPresenter> presenter_;
  std::shared_ptr<MainThreadInbox> inbox_;
  // Read by tasks posted to the inbox: the network may be gone when they run.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::mt19937 random_;
  double clock_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Pending> pending_;
  std::map<AdHandle, Ad> ads_;
  AdHandle nextHandle_ = 1;
  AdHandle showing_ = 0;
  std::vector<SandboxCall> calls_;
  bool eventsOnMainThread_ = false;
  bool pauseOnBackground_ = false;
  bool initializeRequested_ = false;
  std::optional<double> lastInterstitialShownAt_;  // on the network's clock

  // Consent: read by the answers on worker threads.
  std::atomic<int> consent_{0};  // as stored under kConsentKey
  std::atomic<bool> consentRequired_{true};  // settings_.consentRequired at the last update
  bool consentFormShown_ = false;
  std::mutex formMutex_;
  ErrorCallback formDismissed_;  // guarded by formMutex_
  std::mutex workersMutex_;
  std::vector<WorkerThread> workers_;  // guarded by workersMutex_; joined on destruction
};

// The sandbox behind AdNetwork::Service(), or null when another service is installed.
SandboxAdNetwork* InstalledSandboxAdNetwork();

}  // namespace engine
