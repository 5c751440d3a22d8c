#pragma once
// The ad network's public test units, one per format, which test mode of the ad mediation manager
// puts in place of the real ones. They are settings, not code: assets/settings/test_ad_units.json
// holds them under the names below (a missing file or key reads as "" with one error line).
#include <string>

struct TestAdsIds {
  std::string testAdaptveBannerID;
  std::string testBigBannerID;  // the same banner unit
  std::string testInterestitialID;
  std::string testRewardedID;
  std::string testRewardedInterstatialID;
  std::string testAppOpenID;

  static TestAdsIds Load();
};
