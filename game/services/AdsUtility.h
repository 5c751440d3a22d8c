#pragma once
// The one door through which game code asks for ads. Every call returns at once and never
// fails: a request that cannot be served is dropped (the bool requests answer false). Each call
// applies the remote switches (RemoteValues) first, then asks the ad mediation manager when one
// exists. Main thread only.
//
// Reward contract for a screen that offers a reward (RewardedOffer.h does it for you):
//   1. call showRewardedVideo(this); false means nothing is shown and nothing will be heard;
//   2. on RewardedVideoComplete / RewardedInterstatialComplete: note that the reward is earned;
//   3. on RewardedVideoSkip / RewardedInterstatiaSkip (the ad closed): 0.1 s of real time later,
//      grant the reward if it was earned, else leave the offer as it was.
#include "game/services/BigBannerPosition.h"

namespace engine {
class Component;
}

// A big banner's size and place in density-independent pixels.
struct BigBannerPlacement {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  BigBannerPosition position = BigBannerPosition::Right;
};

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

  // The menu layout of the big banner for a screen of that many pixels at `dpi`: a custom size
  // beside the screen centre (2340 x 1080 at 440 dpi: 242 x 163 at x 8 for Left, 580 for Right,
  // y 130).
  static BigBannerPlacement BigBannerMenuPlacement(BigBannerPosition position, int screenWidth, int screenHeight,
                                                   float dpi);
};
