#pragma once
// The one door through which game code asks for ads. Every call returns at once and never
// fails: a request that cannot be served is dropped (the bool requests answer false). While no
// ad mediation manager runs, each call only writes its log line.
#include "game/services/BigBannerPosition.h"

namespace engine {
class Component;
}

class AdsUtility {
 public:
  AdsUtility() = delete;

  static void showBanner();  // the small top banner
  static void hideBanner();
  // isGamePlay: the gameplay layout (a bottom corner) rather than the menu layout.
  static void showBigBanner(BigBannerPosition bigBannerPosition, bool isGamePlay);
  static void hideBigBanner();
  static void showAd(bool isGamePlay);  // an interstitial
  // callback: the asking screen; it hears the outcome when it is a RewardedVideoListenrer.
  // True when a rewarded ad (or, failing that, a rewarded interstitial) is being shown.
  static bool showRewardedVideo(engine::Component* callback);
  static bool showRewardedInterstatial(engine::Component* callback);
  static bool IsRewardedAvalable();
  static bool isRewardedInterstaialAvailable();
};
