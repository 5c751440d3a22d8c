#pragma once
// The ads test screen (scene "AdsDemo"): one button per ad request, a reward counter and the
// analytics test event. Its operations are bound to the buttons by name.
//
// Scene keys: "RewardedText": the text showing "Reward : N".
#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/Text.h"
#include "game/services/RewardedVideoListenrer.h"

class DemoScript : public engine::Behaviour, public RewardedVideoListenrer {
  NAVAL_COMPONENT(DemoScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> RewardedText;
  static engine::PerWorld<int> reward;  // rewards earned on this screen in this launch

  void ShowBanner() {}
  void ShowBigBanner();
  void HideBanner();
  void HideBigBanner();
  void ShowAd(bool isCP);
  void ShowRewardedVideo();
  void ShowRewardedinterstatial();
  void SendAnalytics();

  void RewardedVideoComplete() override;
  void RewardedInterstatialComplete() override;
  // Not implemented on the test screen: each writes an error line saying so.
  void RewardedVideoSkip() override;
  void RewardedInterstatiaSkip() override;
};
