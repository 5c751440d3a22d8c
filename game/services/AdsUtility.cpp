#include "game/services/AdsUtility.h"

#include "engine/core/Log.h"

// No ad mediation manager exists in the game yet: every request is answered by its log line
// alone, and nothing is ever shown, so no listener is ever called.

void AdsUtility::showBanner() { engine::Log::Info("Show_Banner "); }

void AdsUtility::hideBanner() { engine::Log::Info("Hiding Banner in Utils."); }

void AdsUtility::showBigBanner(BigBannerPosition, bool) { engine::Log::Info("Show_BigBanner "); }

void AdsUtility::hideBigBanner() { engine::Log::Info("Hiding Banner in Utils."); }

void AdsUtility::showAd(bool) { engine::Log::Info("InterStaial Ad call"); }

bool AdsUtility::showRewardedVideo(engine::Component*) {
  engine::Log::Info("Rewarded Button Clicked... showRewardedVideo");
  return false;
}

bool AdsUtility::showRewardedInterstatial(engine::Component*) { return false; }

bool AdsUtility::IsRewardedAvalable() { return false; }

bool AdsUtility::isRewardedInterstaialAvailable() { return false; }
