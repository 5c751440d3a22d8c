#pragma once
// The remote switches as the game reads them, at the moment of each ad decision. Built-in
// defaults (all on) until the remote-configuration bootstrap (FireBaseManager) has applied the
// fetched values; nothing else queries the service. One set per World. Main thread only.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/WorldSystem.h"

class RemoteValues : public engine::WorldSystem {
 public:
  static RemoteValues& Current();

  bool isTestAds = false;  // read by nobody: test ad units are the ad manager's scene setting
  bool isShowAds = true;   // master switch of banners, network interstitials and app-open ads
  bool isBigBanner = true;
  bool isBothBanner = true;  // top and big banner may be on screen together
  bool isBigBannerSelections = true;  // read by nobody
  bool isStaticCP = true;             // in-house interstitial placements alternate with network ones
  bool isRewardedOnLevelComplete = true;     // read by nobody
  bool isRewardedShowOnSkipCutScene = true;  // read by nobody
  bool isAdmobTopBannerShow = true;
  bool isAdmobBigBannerShow = true;
  bool isAdmobInterStatialShow = true;
  bool isAdmobRewardedShow = true;
  bool isAdmobAppOpenShow = true;
  // The cross-promotion catalogue as JSON text; empty until fetched.
  std::string Cp_Data;
  // The fetched values are in place (the cross-promotion then reads its catalogue).
  bool applied = false;

  // Every bool switch with its remote key, in the order they are registered and read.
  using Row = std::pair<std::string_view, bool RemoteValues::*>;
  static const std::array<Row, 13>& BoolRows();
};
