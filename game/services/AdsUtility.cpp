/*
 * Turns the game's ad requests into calls on the mediation manager and keeps no state of its own:
 * remote values and manager are looked up at the time of the call, so a missing manager just means
 * nothing is shown. The two banners are tied together: unless both are allowed, showing the big
 * one hides the top one, and hiding it asks for the top one again. A rewarded request tries the
 * rewarded ad before the rewarded interstitial.
 */
#include "game/services/AdsUtility.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/services/AdmobMediationManager.h"
#include "game/services/RemoteValues.h"

// Every operation applies the remote switches first, then forwards to the ad mediation manager
// when one exists; otherwise it does nothing (or answers false).

void AdsUtility::showBanner() { AdmobMediationManager::ShowTopBanner(); }

void AdsUtility::hideBanner() { AdmobMediationManager::HideTopBanner(); }

// For 2340 x 1080 at 440 dpi: scale 2.75, H 392, W 850; height 392 / 2.4 = 163, width 850 / 3.5 =
// 242; Left x = 8, Right x = 850 - 28 - 242 = 580; y = 196 - 81 + 15 = 130. dpi must be above
// zero, as both sizes are divided by the scale.
BigBannerPlacement AdsUtility::BigBannerMenuPlacement(BigBannerPosition position, int screenWidth, int screenHeight,
                                                      float dpi) {
  // Density-independent pixels, each float division truncated toward zero when stored.
  const float scale = dpi / 160.0f;
  BigBannerPlacement p;
  const int H = static_cast<int>(screenHeight / scale);
  const int W = static_cast<int>(screenWidth / scale);
  p.height = static_cast<int>(H / 2.4f);
  p.width = static_cast<int>(W / 3.5f);
  switch (position) {
    case BigBannerPosition::Left: p.x = W / 100; break;
    case BigBannerPosition::Right: p.x = W - W / 30 - p.width; break;
    // The bottom corners have no menu place of their own and land on the left edge.
    default: p.x = 0; break;
  }
  p.y = H / 2 - p.height / 2 + 15;
  p.position = BigBannerPosition::Right;  // always a custom-size banner at (x, y)
  return p;
}

void AdsUtility::showBigBanner(BigBannerPosition bigBannerPosition, bool isGamePlay) {
  const RemoteValues& remote = RemoteValues::Current();
  if (!remote.isShowAds || !remote.isBigBanner) return;
  if (!remote.isBothBanner) hideBanner();
  engine::Log::Info("Show_BigBanner ");
  BigBannerPlacement p;
  if (isGamePlay) {
    // Only the corner is chosen here, size and offsets stay 0; Left and Right are taken as the
    // bottom corner on their side.
    switch (bigBannerPosition) {
      case BigBannerPosition::Left:
      case BigBannerPosition::bottomLeft: p.position = BigBannerPosition::bottomLeft; break;
      case BigBannerPosition::Right:
      case BigBannerPosition::bottomRight: p.position = BigBannerPosition::bottomRight; break;
      default: return;
    }
  } else {
    p = BigBannerMenuPlacement(bigBannerPosition, engine::Screen::Width(), engine::Screen::Height(),
                               engine::Screen::Dpi());
  }
  if (remote.isAdmobBigBannerShow)
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance())
      ads->ShowLargeBanner(p.width, p.height, p.x, p.y, p.position);
}

void AdsUtility::hideBigBanner() {
  const RemoteValues& remote = RemoteValues::Current();
  // isShowAds is not asked here, so a big banner already up can still be taken down after that
  // switch goes off.
  if (!remote.isBothBanner) showBanner();
  engine::Log::Info("Hiding Banner in Utils.");
  if (remote.isAdmobBigBannerShow)
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->HideBigBanner();
}

void AdsUtility::showAd(bool) {
  const RemoteValues& remote = RemoteValues::Current();
  if (!remote.isShowAds) return;
  engine::Log::Info("InterStaial Ad call");
  if (remote.isAdmobInterStatialShow)
    if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->ShowInterstitialAd();
}

bool AdsUtility::showRewardedVideo(engine::Component* callback) {
  engine::Log::Info("Rewarded Button Clicked... showRewardedVideo");
  if (!RemoteValues::Current().isAdmobRewardedShow) return false;
  AdmobMediationManager* ads = AdmobMediationManager::Instance();
  if (!ads) return false;
  if (ads->ShowRewardedAd(callback)) {
    engine::Log::Info("Rewarded Button Clicked... IsRewardedVideoAvailable 4");
    return true;
  }
  return ads->ShowRewardedInterstitialAd(callback);  // the rewarded interstitial is the fall-back
}

bool AdsUtility::showRewardedInterstatial(engine::Component* callback) {
  AdmobMediationManager* ads = AdmobMediationManager::Instance();
  return ads && ads->ShowRewardedInterstitialAd(callback);
}

// Answers for the rewarded ad alone: when this is false, showRewardedVideo may still succeed
// through its fall-back.
bool AdsUtility::IsRewardedAvalable() {
  if (!RemoteValues::Current().isAdmobRewardedShow) return false;
  AdmobMediationManager* ads = AdmobMediationManager::Instance();
  return ads && ads->IsRewardedVideoAvailable();
}

bool AdsUtility::isRewardedInterstaialAvailable() {
  AdmobMediationManager* ads = AdmobMediationManager::Instance();
  return ads && ads->IsRewardedIntersitialAvailable();
}
