/*
 * Requests the left big banner from AdsUtility whenever this component is disabled.
 */
#include "game/services/ShowBigBanner.h"

#include "engine/core/ReflectionImpl.h"
#include "game/services/AdsUtility.h"

NAVAL_REFLECT(ShowBigBanner) {}

void ShowBigBanner::OnDisable() { AdsUtility::showBigBanner(BigBannerPosition::Left, false); }
