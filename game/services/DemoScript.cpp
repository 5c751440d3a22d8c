/*
 * Forwards the buttons of the ad test screen to AdsUtility and CustomAnalytics, and counts the
 * rewards that come back. The two rewarded requests pass this object as the listener, so their
 * results arrive through the RewardedVideoListenrer overrides.
 */
#include "game/services/DemoScript.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "game/services/AdsUtility.h"
#include "game/services/CustomAnalytics.h"

NAVAL_REFLECT(DemoScript) {
  r.Field("RewardedText", &DemoScript::RewardedText)
      .Method("ShowBanner", &DemoScript::ShowBanner)
      .Method("ShowBigBanner", &DemoScript::ShowBigBanner)
      .Method("HideBanner", &DemoScript::HideBanner)
      .Method("HideBigBanner", &DemoScript::HideBigBanner)
      .Method("ShowAd", &DemoScript::ShowAd)
      .Method("ShowRewardedVideo", &DemoScript::ShowRewardedVideo)
      .Method("ShowRewardedinterstatial", &DemoScript::ShowRewardedinterstatial)
      .Method("SendAnalytics", &DemoScript::SendAnalytics);
}

engine::PerWorld<int> DemoScript::reward;

void DemoScript::ShowBigBanner() { AdsUtility::showBigBanner(BigBannerPosition::Right, false); }
void DemoScript::HideBanner() { AdsUtility::hideBanner(); }
void DemoScript::HideBigBanner() { AdsUtility::hideBigBanner(); }
void DemoScript::ShowAd(bool isCP) { AdsUtility::showAd(isCP); }
void DemoScript::ShowRewardedVideo() { AdsUtility::showRewardedVideo(this); }
void DemoScript::ShowRewardedinterstatial() { AdsUtility::showRewardedInterstatial(this); }
void DemoScript::SendAnalytics() { CustomAnalytics::logDesignEvent("Working_Well"); }

void DemoScript::RewardedVideoComplete() {
  int& count = reward.get();
  // The count goes up before the text is looked up, so a reward is counted even when RewardedText
  // is not set. A count of 2 becomes 3 and the text reads "Reward : 3".
  ++count;
  if (engine::Text* t = RewardedText.get()) t->text = "Reward : " + std::to_string(count);
}

// Both kinds of reward share one counter and one text.
void DemoScript::RewardedInterstatialComplete() { RewardedVideoComplete(); }

void DemoScript::RewardedVideoSkip() { engine::Log::Error("DemoScript.RewardedVideoSkip is not implemented"); }
void DemoScript::RewardedInterstatiaSkip() { engine::Log::Error("DemoScript.RewardedInterstatiaSkip is not implemented"); }
