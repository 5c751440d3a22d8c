/*
 * Gives access to the current World's switches and ties each remote key to its field.
 * FireBaseManager walks the table twice, first to register defaults and later to store the fetched
 * values.
 */
#include "game/services/RemoteValues.h"

#include "engine/core/World.h"
#include "game/services/RemortConfigConstants.h"

RemoteValues& RemoteValues::Current() { return engine::World::Current().GetSystem<RemoteValues>(); }

const std::array<RemoteValues::Row, 13>& RemoteValues::BoolRows() {
  using K = RemortConfigConstants;
  // Built on the first call and then shared. The rows hold member pointers, not addresses, so one
  // table serves the RemoteValues of any World. A new switch needs a row here and a larger array
  // size.
  static const std::array<Row, 13> rows{{
      {K::isTestAds, &RemoteValues::isTestAds},
      {K::isShowAds, &RemoteValues::isShowAds},
      {K::isBigBanner, &RemoteValues::isBigBanner},
      {K::isBothBanner, &RemoteValues::isBothBanner},
      {K::isBigBannerSelections, &RemoteValues::isBigBannerSelections},
      {K::isStaticCP, &RemoteValues::isStaticCP},
      {K::isRewardedOnLevelComplete, &RemoteValues::isRewardedOnLevelComplete},
      {K::isRewardedShowOnSkipCutScene, &RemoteValues::isRewardedShowOnSkipCutScene},
      {K::isAdmobTopBannerShow, &RemoteValues::isAdmobTopBannerShow},
      {K::isAdmobBigBannerShow, &RemoteValues::isAdmobBigBannerShow},
      {K::isAdmobInterStatialShow, &RemoteValues::isAdmobInterStatialShow},
      {K::isAdmobRewardedShow, &RemoteValues::isAdmobRewardedShow},
      {K::isAdmobAppOpenShow, &RemoteValues::isAdmobAppOpenShow},
  }};
  return rows;
}
