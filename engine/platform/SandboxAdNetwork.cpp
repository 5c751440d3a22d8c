/*
 * Acts out an advertising service inside the process. Answers and ad events are queued as timed
 * closures through At, and Tick runs them in due order on a clock its caller supplies, so nothing
 * queued happens without Tick. Ads and banners share one map keyed by handle; closures keep the
 * handle and look the ad up again when they run, which turns late events for a destroyed ad into
 * nothing. Consent goes around that queue: its answers use worker threads and the main thread's
 * inbox, hence the atomics and mutexes. The handle from a load or CreateBanner comes first, then
 * SetEvents, then Show or LoadBanner.
 */
#include "engine/platform/SandboxAdNetwork.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    case AdFormat::AppOpen: return "app open";
  }
  return "ad";
}

// Show uses this to schedule the reward and Close to work out whether a late one is due.
bool IsRewardedFormat(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Leaves `out` alone when the key is absent or the value is refused, so the caller's default
// survives. Both bounds are allowed. The value passes through double, so an integer target drops
// the fraction: a seed of 7.9 becomes 7.
template <class T>
void ReadNumber(const nlohmann::json& doc, const char* key, T& out, double low, double high, const std::string& source) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type test has to come first: get<double>() throws on a string or an object.
  if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
    Log::Error(source + ": \"" + key + "\" must be a number from " + std::to_string(low) + " to " +
               std::to_string(high) + "; the default is kept");
    return;
  }
  out = static_cast<T>(it->get<double>());
}
}  // namespace

// ---- [settings] ---------------------------------------------------------------------------

SandboxAdSettings SandboxAdSettings::FromJson(const std::string& text, const std::string& source) {
  SandboxAdSettings s;
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so the test below catches both cases.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Log::Error(source + ": not a JSON object; the sandbox ad network uses its defaults");
    return s;
  }
  ReadNumber(doc, "initSeconds", s.initSeconds, 0, 3600, source);
  ReadNumber(doc, "loadSeconds", s.loadSeconds, 0, 3600, source);
  ReadNumber(doc, "fillRate", s.fillRate, 0, 1, source);
  ReadNumber(doc, "interstitialCapSeconds", s.interstitialCapSeconds, 0, 86400, source);
  ReadNumber(doc, "rewardAfterSeconds", s.rewardAfterSeconds, 0, 3600, source);
  // A negative value means no automatic close; Show schedules one only from 0 upwards.
  ReadNumber(doc, "autoCloseSeconds", s.autoCloseSeconds, -1, 3600, source);
  ReadNumber(doc, "seed", s.seed, 0, 4294967295.0, source);
  ReadNumber(doc, "paidValue", s.paid.value, 0, 1e15, source);
  if (auto it = doc.find("consentRequired"); it != doc.end()) {
    if (it->is_boolean()) s.consentRequired = it->get<bool>();
    else Log::Error(source + ": \"consentRequired\" must be true or false; the default is kept");
  }
  if (auto it = doc.find("currencyCode"); it != doc.end()) {
    if (it->is_string() && it->get<std::string>().size() == 3) s.paid.currencyCode = it->get<std::string>();
    else Log::Error(source + ": \"currencyCode\" must be a three-letter code; the default is kept");
  }
  if (auto it = doc.find("adapters"); it != doc.end()) {
    if (!it->is_object()) {
      Log::Error(source + ": \"adapters\" must map adapter names to 0 or 1; the default is kept");
    } else {
      std::map<std::string, AdapterState> adapters;
      for (auto a = it->begin(); a != it->end(); ++a) {
        if (!a->is_number_integer() || (a->get<int>() != 0 && a->get<int>() != 1)) {
          Log::Error(source + ": adapter \"" + a.key() + "\" must be 0 (not ready) or 1 (ready); it is left out");
          continue;
        }
        adapters[a.key()] = a->get<int>() == 1 ? AdapterState::Ready : AdapterState::NotReady;
      }
      // The file's list replaces the default one instead of adding to it. {"A": 1, "B": 2} leaves
      // only A, and an empty object leaves no adapters at all.
      s.adapters = std::move(adapters);
    }
  }
  return s;
}

SandboxAdSettings SandboxAdSettings::FromAssets() {
  auto path = AssetFiles::PathFor("sandbox ad settings", "settings", "sandbox_ads.json");
  if (!path) return {};
  auto text = AssetFiles::ReadText(*path);
  if (!text) return {};
  return FromJson(*text, path->string());
}

// ---- [life] -------------------------------------------------------------------------------

SandboxAdNetwork::SandboxAdNetwork(SandboxAdSettings settings)
    : settings_(std::move(settings)), inbox_(MainThreadQueue::Current().inbox()), random_(settings_.seed) {
  // An answer stored in an earlier launch counts at once, so the player is not asked again. The
  // requirement is copied into an atomic because worker threads read it, while settings_ can be
  // changed through settings().
  consent_ = PlayerPrefs::GetInt(kConsentKey, 0);
  consentRequired_ = settings_.consentRequired;
}

SandboxAdNetwork::~SandboxAdNetwork() {
  *alive_ = false;
  // The threads are moved out under the lock and joined without it; a worker waiting for
  // workersMutex_ in RunOnWorker would otherwise never finish. The join comes before the members
  // go, since a consent callback may still be using formMutex_ and inbox_.
  std::vector<WorkerThread> workers;
  {
    std::lock_guard lock(workersMutex_);
    workers.swap(workers_);
  }
  for (WorkerThread& t : workers) t.join();
}

void SandboxAdNetwork::RunOnWorker(std::function<void()> work) {
  std::lock_guard lock(workersMutex_);
  workers_.emplace_back(std::move(work));
}

// `due` is a time on the network's clock, not a delay. Even an event due now waits for Tick, so
// callers return before their callbacks run. The order number keeps events of equal time in the
// order they were queued: opened comes before a closed queued at the same moment. Capturing a bare
// `this` is enough here, as the queue belongs to the network.
void SandboxAdNetwork::At(double due, std::function<void()> run) {
  pending_.push_back({due, nextOrder_++, std::move(run)});
}

void SandboxAdNetwork::Tick(double realSeconds) {
  // `realSeconds` is a running total, not a frame's length; the maximum keeps the clock from going
  // backwards.
  clock_ = std::max(clock_, realSeconds);
  // Deliver in due order; events scheduled by a delivery wait for a later pass or frame.
  for (;;) {
    auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The small tolerance absorbs rounding: 0.1 + 0.2 gives slightly more than 0.3, and a tick at
    // 0.3 should still deliver that event.
    if (next == pending_.end() || next->due > clock_ + 1e-9) break;
    // Taken out of the list before it runs, because the callback may call At, and growing the
    // vector would invalidate `next`.
    std::function<void()> run = std::move(next->run);
    pending_.erase(next);
    run();
  }
}

// Handles start at 1, so 0 finds nothing. Adding other ads leaves the pointer valid, as map nodes
// stay in place; Destroy of this ad ends it.
SandboxAdNetwork::Ad* SandboxAdNetwork::Find(AdHandle ad) {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

const SandboxAdNetwork::Ad* SandboxAdNetwork::Find(AdHandle ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

void SandboxAdNetwork::Deliver(AdHandle ad, const std::function<void(Ad&)>& event) {
  const int times = faults_.duplicateEvents ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    // Looked up afresh in each round, since the first round's handler may have called Destroy.
    Ad* a = Find(ad);
    if (!a) return;  // destroyed meanwhile: a real network stops talking about it too
    event(*a);
  }
}

// Without a format every call of the kind counts. Calls that concern no ad carry the default
// Banner, so a format filter says something only for kinds that record one.
int SandboxAdNetwork::CountCalls(SandboxCall::Kind kind, std::optional<AdFormat> format) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const SandboxCall& c) {
    return c.kind == kind && (!format || c.format == *format);
  }));
}

std::optional<AdFormat> SandboxAdNetwork::ShowingFormat() const {
  const Ad* a = Find(showing_);
  if (!a) return std::nullopt;
  return a->format;
}

// ---- [consent] ----------------------------------------------------------------------------

void SandboxAdNetwork::RequestConsentInfoUpdate(bool, ErrorCallback done) {
  calls_.push_back({SandboxCall::Kind::ConsentUpdate});
  consentRequired_ = settings_.consentRequired;
  // Copied here on the calling thread, so the worker never reads faults_ while a test changes it.
  std::optional<std::string> error = faults_.consentUpdateError;
  // The phone's consent service answers on a thread of its own.
  RunOnWorker([done = std::move(done), error] {
    if (done) done(error);
  });
}

void SandboxAdNetwork::LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) {
  // May run on a worker thread (the game asks from the update's answer): touch only the atomics
  // and the guarded slot here, and post the rest to the main thread.
  if (!consentRequired_.load() || consent_.load() != 0) {
    // Answered directly on the caller's thread, which may be a worker, without passing through the
    // inbox.
    if (dismissed) dismissed(std::nullopt);
    return;
  }
  {
    std::lock_guard lock(formMutex_);
    // There is one slot: a further request made before the answer replaces the callback still
    // waiting.
    formDismissed_ = std::move(dismissed);
  }
  std::weak_ptr<bool> alive = alive_;
  inbox_->Post([this, alive] {
    if (alive.expired()) return;
    calls_.push_back({SandboxCall::Kind::ConsentForm});
    if (faults_.consentFormError) {
      ErrorCallback done;
      {
        // The callback is swapped out under the lock and called after it is released. It may ask
        // for the form again, which takes formMutex_ and would deadlock. The swap also empties the
        // slot, so one request is answered once.
        std::lock_guard lock(formMutex_);
        done.swap(formDismissed_);
      }
      if (done) done(faults_.consentFormError);
      return;
    }
    if (!presenter_) {
      // Nobody can answer: dismissed unanswered, as a form closed with the back key.
      ErrorCallback done;
      {
        std::lock_guard lock(formMutex_);
        done.swap(formDismissed_);
      }
      if (done) done(std::nullopt);
      return;
    }
    // Set before the presenter is called: one that answers from inside ShowConsentForm then gets
    // its HideConsentForm, and the flag ends up false.
    consentFormShown_ = true;
    presenter_->ShowConsentForm();
  });
}

void SandboxAdNetwork::AnswerConsent(bool accepted) {
  const int answer = accepted ? 1 : 2;
  // Stored before the callback runs, so a game that asks CanRequestAds from it already sees the
  // answer.
  consent_ = answer;
  PlayerPrefs::SetInt(kConsentKey, answer);
  PlayerPrefs::Save();
  if (consentFormShown_ && presenter_) presenter_->HideConsentForm();
  consentFormShown_ = false;
  ErrorCallback done;
  {
    std::lock_guard lock(formMutex_);
    done.swap(formDismissed_);
  }
  if (done) done(std::nullopt);
}

// Any answer will do, a refusal (2) included; only a required consent still at 0 holds requests
// back.
bool SandboxAdNetwork::CanRequestAds() const { return !consentRequired_.load() || consent_.load() != 0; }

void SandboxAdNetwork::ResetConsent() {
  consent_ = 0;
  PlayerPrefs::DeleteKey(kConsentKey);
  PlayerPrefs::Save();
}

// ---- [start-up] ---------------------------------------------------------------------------

void SandboxAdNetwork::Initialize(std::function<void(std::map<std::string, AdapterState>)> done) {
  calls_.push_back({SandboxCall::Kind::Initialize});
  if (initializeRequested_) Log::Warning("sandbox ads: initialised again; answering once more");
  initializeRequested_ = true;
  // The adapter list is read when the answer falls due, so changes made through settings() in the
  // meantime are reported.
  At(clock_ + settings_.initSeconds, [this, done = std::move(done)] {
    if (done) done(settings_.adapters);
  });
}

// ---- [full-screen ads] --------------------------------------------------------------------

void SandboxAdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest&, LoadCallback done) {
  calls_.push_back({SandboxCall::Kind::Load, format, unitId});
  // The fill is decided when the request is made, so that the random sequence follows the calls.
  bool filled = std::uniform_real_distribution<double>(0, 1)(random_) < settings_.fillRate;
  // The network keeps its frequency cap on its side: inside it there is simply nothing to serve.
  if (format == AdFormat::Interstitial && settings_.interstitialCapSeconds > 0 && lastInterstitialShownAt_ &&
      clock_ < *lastInterstitialShownAt_ + settings_.interstitialCapSeconds)
    filled = false;
  // The fill and the cap are settled at the request, the load fault only at the answer. With a cap
  // of 60 and an interstitial shown at 100, a request at 159 is declined although it answers at
  // 162; one at 160 may be filled. A capped request has still used its random number, so later
  // draws do not shift.
  At(clock_ + settings_.loadSeconds, [this, format, unitId, filled, done = std::move(done)] {
    if (!done) return;
    if (faults_.loadError) return done(0, *faults_.loadError);
    if (unitId.empty()) return done(0, "Invalid request: no ad unit id.");
    if (!filled) return done(0, "No fill.");
    // The entry exists before the callback runs, so the callback can call SetEvents or Show at
    // once. Handles only count up, so a late event cannot reach a newer ad.
    const AdHandle h = nextHandle_++;
    Ad& a = ads_[h];
    a.format = format;
    a.unitId = unitId;
    done(h, std::nullopt);
  });
}

bool SandboxAdNetwork::CanShow(AdHandle ad) const {
  const Ad* a = Find(ad);
  // One full-screen ad at a time, and each only once: no path leads from Showing or Used back to
  // Loaded.
  return a && a->format != AdFormat::Banner && a->state == AdState::Loaded && showing_ == 0;
}

void SandboxAdNetwork::Show(AdHandle ad, std::function<void(const AdReward&)> earned) {
  Ad* a = Find(ad);
  calls_.push_back({SandboxCall::Kind::Show, a ? a->format : AdFormat::Banner, a ? a->unitId : "", ad});
  // An unknown handle is logged but gets no event, as there is no entry holding its handlers.
  if (!a) return;
  std::optional<std::string> failure = faults_.showError;
  if (!failure && !CanShow(ad)) failure = "The ad has already been shown or is not ready.";
  // The ad's state is left as it was: one refused because of the fault or because another ad is up
  // stays Loaded and can be shown later.
  if (failure) {
    At(clock_, [this, ad, failure] {
      Deliver(ad, [&](Ad& x) {
        if (x.events.failedToShow) x.events.failedToShow(*failure);
      });
    });
    return;
  }
  // State and showing_ change now while the events wait for Tick, so a second Show in the same
  // frame is refused. The interstitial cap likewise counts from this moment, not from the close.
  a->state = AdState::Showing;
  a->shownAt = clock_;
  if (a->format == AdFormat::Interstitial) lastInterstitialShownAt_ = clock_;
  a->earned = std::move(earned);
  showing_ = ad;
  if (presenter_) presenter_->ShowAd(a->format, a->unitId);
  // Three separate deliveries keep the sequence under the duplicate fault: opened twice, then
  // impression twice, then paid twice.
  At(clock_, [this, ad] {
    Deliver(ad, [&](Ad& x) {
      if (x.events.opened) x.events.opened();
    });
    Deliver(ad, [&](Ad& x) {
      if (x.events.impression) x.events.impression();
    });
    Deliver(ad, [&](Ad& x) {
      if (x.events.paid) x.events.paid(settings_.paid);
    });
  });
  if (IsRewardedFormat(a->format) && faults_.reward == SandboxFaults::Reward::BeforeClose) {
    At(clock_ + settings_.rewardAfterSeconds, [this, ad] {
      Ad* x = Find(ad);
      // The ad may have been closed early. Shown at 10 with a reward after 5 and closed at 12, it
      // is Used at 15 and earns nothing.
      if (x && x->state == AdState::Showing) Earn(ad);
    });
  }
  if (settings_.autoCloseSeconds >= 0) {
    // Queued after the reward, so when both fall due together the reward comes first. The handle
    // test keeps this timer from closing a different ad shown since.
    At(clock_ + settings_.autoCloseSeconds, [this, ad] {
      if (showing_ == ad) Close();
    });
  }
}

void SandboxAdNetwork::Earn(AdHandle ad) {
  Ad* a = Find(ad);
  if (!a) return;
  a->rewarded = true;
  if (presenter_ && showing_ == ad) presenter_->RewardEarned();
  Deliver(ad, [](Ad& x) {
    if (x.earned) x.earned(AdReward{"Reward", 1});
  });
}

bool SandboxAdNetwork::Close() {
  Ad* a = Find(showing_);
  if (!a) {
    showing_ = 0;
    return false;
  }
  const AdHandle ad = showing_;
  // Matters only for the AfterClose fault; otherwise the timer set in Show has already dealt with
  // the reward. Shown at 10 with a reward after 5, a close at 14.9 gives false and one at 15 gives
  // true.
  const bool earned = IsRewardedFormat(a->format) && clock_ - a->shownAt >= settings_.rewardAfterSeconds - 1e-9;
  FinishShow(ad, earned);
  return true;
}

void SandboxAdNetwork::FinishShow(AdHandle ad, bool earned) {
  Ad* a = Find(ad);
  if (!a) return;
  a->state = AdState::Used;
  // Cleared at once, so another ad can be shown before this one's closed event is delivered.
  showing_ = 0;
  if (presenter_) presenter_->HideAd();
  // A late reward goes to the callback given to Show, which outlives the ad object: the game may
  // well destroy the ad in its closed handler.
  std::function<void(const AdReward&)> lateReward;
  if (earned && faults_.reward == SandboxFaults::Reward::AfterClose) lateReward = a->earned;
  At(clock_, [this, ad, lateReward] {
    Deliver(ad, [](Ad& x) {
      if (x.events.closed) x.events.closed();
    });
    if (!lateReward) return;
    // Repeated by hand because Deliver would skip an ad destroyed in its closed handler.
    for (int i = 0; i < (faults_.duplicateEvents ? 2 : 1); ++i) lateReward(AdReward{"Reward", 1});
  });
}

void SandboxAdNetwork::Click(AdHandle banner) {
  // Settled at the click, not at delivery. With no banner given and nothing on screen the handle
  // is 0, and Deliver finds no ad.
  const AdHandle ad = banner ? banner : showing_;
  At(clock_, [this, ad] {
    Deliver(ad, [](Ad& x) {
      if (x.events.clicked) x.events.clicked();
    });
  });
}

// ---- [banners] ----------------------------------------------------------------------------

AdSize SandboxAdNetwork::AnchoredAdaptiveBannerSize(int widthDp) const {
  // The phone services pick a height from the width: about 15 % of it, between 50 and 90 dp.
  return {widthDp, std::clamp(widthDp * 15 / 100, 50, 90)};
}

AdHandle SandboxAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPlacement placement) {
  // The new view counts as visible but not loaded, so it appears with its first successful load,
  // without a ShowBanner call.
  const AdHandle h = nextHandle_++;
  Ad& a = ads_[h];
  a.format = AdFormat::Banner;
  a.unitId = unitId;
  a.size = size;
  a.placement = placement;
  calls_.push_back({SandboxCall::Kind::CreateBanner, AdFormat::Banner, unitId, h});
  return h;
}

void SandboxAdNetwork::LoadBanner(AdHandle banner, const AdRequest&) {
  Ad* a = Find(banner);
  calls_.push_back({SandboxCall::Kind::LoadBanner, AdFormat::Banner, a ? a->unitId : "", banner});
  if (!a) return;
  const bool filled = std::uniform_real_distribution<double>(0, 1)(random_) < settings_.fillRate;
  At(clock_ + settings_.loadSeconds, [this, banner, filled] {
    Ad* x = Find(banner);
    if (!x) return;
    std::optional<std::string> error = faults_.loadError;
    if (!error && x->unitId.empty()) error = "Invalid request: no ad unit id.";
    if (!error && !filled) error = "No fill.";
    // A failed reload leaves bannerLoaded as it was, so a banner filled earlier stays on screen.
    if (error) {
      Deliver(banner, [&](Ad& y) {
        if (y.events.loadFailed) y.events.loadFailed(*error);
      });
      return;
    }
    x->bannerLoaded = true;
    // Done before the loaded event, so its handler already finds the screen strips up to date.
    RefreshBanners();
    Deliver(banner, [](Ad& y) {
      if (y.events.loaded) y.events.loaded();
    });
    // Looked up again because the loaded handler may have destroyed or hidden the banner; a hidden
    // one gets neither impression nor paid.
    if (Ad* y = Find(banner); y && y->bannerVisible) {
      Deliver(banner, [](Ad& z) {
        if (z.events.impression) z.events.impression();
      });
      Deliver(banner, [this](Ad& z) {
        if (z.events.paid) z.events.paid(settings_.paid);
      });
    }
  });
}

void SandboxAdNetwork::HideBanner(AdHandle banner) {
  calls_.push_back({SandboxCall::Kind::HideBanner, AdFormat::Banner, "", banner});
  if (Ad* a = Find(banner)) {
    // Only the flag changes, so a loaded banner can come back without a new load, and hiding
    // before the load finishes keeps it off screen.
    a->bannerVisible = false;
    RefreshBanners();
  }
}

void SandboxAdNetwork::ShowBanner(AdHandle banner) {
  calls_.push_back({SandboxCall::Kind::ShowBanner, AdFormat::Banner, "", banner});
  if (Ad* a = Find(banner)) {
    a->bannerVisible = true;
    RefreshBanners();
  }
}

std::vector<SandboxBanner> SandboxAdNetwork::VisibleBanners() const {
  std::vector<SandboxBanner> out;
  for (const auto& [h, a] : ads_)  // ordered by handle: creation order
    if (a.format == AdFormat::Banner && a.bannerLoaded && a.bannerVisible) out.push_back({h, a.unitId, a.size, a.placement});
  return out;
}

void SandboxAdNetwork::RefreshBanners() {
  const std::vector<SandboxBanner> visible = VisibleBanners();
  // The strips the banners along the top and bottom edges hold, for the game's layout to keep clear.
  const float pixelsPerDp = Screen::Dpi() / 160.0f;
  int top = 0, bottom = 0;
  for (const SandboxBanner& b : visible) {
    // Rounded up so that no part of a pixel row is left uncovered: 50 dp at 420 dpi is 131.25
    // pixels and reserves 132.
    const int height = static_cast<int>(std::ceil(static_cast<float>(b.size.height) * pixelsPerDp));
    // Banners on the same edge share a strip as high as the tallest, not their sum: 100 and 180
    // pixels reserve 180. With none visible both strips go back to 0.
    if (b.placement.anchor == AdPlacement::Anchor::Top) top = std::max(top, height);
    else if (b.placement.anchor == AdPlacement::Anchor::Bottom) bottom = std::max(bottom, height);
  }
  Screen::SetBannerStrips(top, bottom);
  if (presenter_) presenter_->ShowBanners(visible);
}

// ---- [any ad] -----------------------------------------------------------------------------

void SandboxAdNetwork::SetEvents(AdHandle ad, AdEvents events) {
  // Replaces the whole set of handlers. Events look them up at delivery, so those already queued
  // use the new ones.
  if (Ad* a = Find(ad)) a->events = std::move(events);
}

std::string SandboxAdNetwork::ResponseText(AdHandle ad, const Ad& a) const {
  return "{ \"network\": \"sandbox\", \"format\": \"" + std::string(FormatName(a.format)) + "\", \"unit\": \"" +
         a.unitId + "\", \"response\": " + std::to_string(ad) + " }";
}

std::string SandboxAdNetwork::ResponseInfo(AdHandle ad) const {
  const Ad* a = Find(ad);
  return a ? ResponseText(ad, *a) : std::string("{}");
}

void SandboxAdNetwork::Destroy(AdHandle ad) {
  Ad* a = Find(ad);
  if (!a) return;
  calls_.push_back({SandboxCall::Kind::Destroy, a->format, a->unitId, ad});
  // Read before the erase, which leaves `a` dangling.
  const bool banner = a->format == AdFormat::Banner;
  if (showing_ == ad) {
    // No closed event is sent. Closures still queued for this handle find no ad and do nothing,
    // except a late reward, which holds its own copy of the callback.
    showing_ = 0;
    if (presenter_) presenter_->HideAd();
  }
  ads_.erase(ad);
  if (banner) RefreshBanners();
}

void SandboxAdNetwork::SetPresenter(std::unique_ptr<SandboxAdPresenter> presenter) {
  presenter_ = std::move(presenter);
  // Hands the banners already visible to the new presenter; a null presenter only has the strips
  // worked out again.
  RefreshBanners();
}

}  // namespace engine
