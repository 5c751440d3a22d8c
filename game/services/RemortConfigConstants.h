/*
 * Holds the key strings that RemoteValues::BoolRows pairs with the switches. The service is asked
 * for a value by this exact text, so changing a string here makes the game ask for a different
 * key. The spelling cannot be derived from the constant's name: isBigBanner stands for
 * "is_Big_Banner_Show", while isBothBanner stands for "is_BothBanner_On".
 */
#pragma once
// The names of the remote configuration keys, one per RemoteValues field.
#include <string_view>

struct RemortConfigConstants {
  static constexpr std::string_view isTestAds = "is_Test_Ads";
  static constexpr std::string_view isShowAds = "is_Show_Ads";
  static constexpr std::string_view isBigBanner = "is_Big_Banner_Show";
  static constexpr std::string_view isBothBanner = "is_BothBanner_On";
  static constexpr std::string_view isBigBannerSelections = "is_Selection_BigBanner_on";
  static constexpr std::string_view isStaticCP = "is_Show_Static_CP";
  static constexpr std::string_view isRewardedOnLevelComplete = "is_KelpSprinter_Android_isRewardedOnLevelComplete";
  static constexpr std::string_view isRewardedShowOnSkipCutScene = "is_Skip_Cutscene_On_Rewarded";
  static constexpr std::string_view isAdmobTopBannerShow = "is_Admob_TopBanner_Show";
  static constexpr std::string_view isAdmobBigBannerShow = "is_Admob_BigBanner_Show";
  static constexpr std::string_view isAdmobInterStatialShow = "is_Admob_Interstatial_Show";
  static constexpr std::string_view isAdmobRewardedShow = "is_Admob_Rewarded_Show";
  static constexpr std::string_view isAdmobAppOpenShow = "is_Admob_AppOpen_Show";
};
