#pragma once
// The mobile advertising service as the game sees it: user consent, start-up with mediation
// adapters, full-screen ads (interstitial, rewarded, rewarded interstitial, app open) and banner
// views, each with its events. AdNetwork::Service() is the current world's service: the sandbox
// network (SandboxAdNetwork.h) until a phone build installs the real one behind this interface.
//
// Threads: the consent answers may arrive on any thread (as the phone services do); everything
// else answers on the main thread, inside the frame loop (AdServiceDriver ticks the service).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WorldSystem.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// A handle to one ad object or banner view; 0 is none.
using AdHandle = std::uint64_t;

// Ad sizes in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize MediumRectangle() { return {300, 250}; }
};

// Where a banner view sits: a fixed corner or edge, or at x, y (dp from the top left).
struct AdPlacement {
  enum class Anchor { Top, Bottom, BottomLeft, BottomRight, Custom };
  Anchor anchor = Anchor::Top;
  int x = 0;
  int y = 0;
};

// What an ad earned: its value in the currency's smallest reported unit (micros) and the currency.
struct AdValue {
  std::int64_t value = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// A fresh request per load (targeting keywords would go here).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// The events of one ad object or banner view. Unset handlers are skipped.
struct AdEvents {
  std::function<void()> loaded;                        // banners (full-screen loads answer in Load)
  std::function<void(const std::string&)> loadFailed;  // banners
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;                      // full-screen content opened
  std::function<void()> closed;                      // full-screen content closed
  std::function<void(const std::string&)> failedToShow;
};

// Adapter states of the initialisation answer.
enum class AdapterState { NotReady = 0, Ready = 1 };

class AdService {
 public:
  // Error text, or none.
  using ErrorCallback = std::function<void(std::optional<std::string> error)>;
  using LoadCallback = std::function<void(AdHandle ad, std::optional<std::string> error)>;

  virtual ~AdService() = default;

  // ---- consent (answers may come on another thread) ----
  virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ErrorCallback done) = 0;
  // Shows the consent form when one is still needed, then answers (immediately when not needed).
  // May be called from any thread.
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) = 0;
  // Whether the consent gathered so far lets ads be requested. Any thread.
  virtual bool CanRequestAds() const = 0;
  // Forgets the stored consent answer: the next launch asks again. Main thread.
  virtual void ResetConsent() = 0;

  // ---- start-up ----
  // Answers once with each mediation adapter's state, by adapter name.
  virtual void Initialize(std::function<void(std::map<std::string, AdapterState>)> done) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void SetAppPauseOnBackground(bool pause) = 0;  // the iOS setting; no effect elsewhere

  // ---- full-screen ads ----
  // Loads one ad of `format`; `done` gets the new ad, or 0 and an error text.
  virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
  virtual bool CanShow(AdHandle ad) const = 0;
  // Shows the ad; rewarded formats call `earned` when the player has earned the reward.
  virtual void Show(AdHandle ad, std::function<void(const AdReward&)> earned = {}) = 0;

  // ---- banner views ----
  // The anchored adaptive size for the current orientation at `widthDp`.
  virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
  virtual AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPlacement placement) = 0;
  virtual void LoadBanner(AdHandle banner, const AdRequest& request) = 0;
  virtual void HideBanner(AdHandle banner) = 0;
  virtual void ShowBanner(AdHandle banner) = 0;

  // ---- any ad or view ----
  virtual void SetEvents(AdHandle ad, AdEvents events) = 0;
  virtual std::string ResponseInfo(AdHandle ad) const = 0;
  virtual void Destroy(AdHandle ad) = 0;

  // Once per frame on the main thread: delivers what has come due.
  virtual void Tick(double /*realSeconds*/) {}
};

// Ticks the current world's ad service at the start of every frame.
class AdServiceDriver : public WorldSystem {
 public:
  void BeginFrame(float unscaledDt) override;
  int Order() const override { return -45; }  // after downloads, before input and the game
};

namespace AdNetwork {
// The current world's service; the sandbox network, made on first use, until Install replaces it.
AdService& Service();
// Installs `service` for the current world (null: a fresh sandbox on next use).
void Install(std::unique_ptr<AdService> service);
}  // namespace AdNetwork

}  // namespace engine
