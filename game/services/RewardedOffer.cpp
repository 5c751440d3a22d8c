#include "game/services/RewardedOffer.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/UIEventFields.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/AdsUtility.h"

NAVAL_REFLECT(RewardedOffer) {
  r.Field("pendingKey", &RewardedOffer::pendingKey)
      .Field("onRewarded", &RewardedOffer::onRewarded)
      .Method("Show", &RewardedOffer::ShowFromButton);
}

bool RewardedOffer::Show() {
  if (waiting_ && earned_) return false;  // a reward is on its way: let it land first
  waiting_ = earned_ = closed_ = decided_ = false;
  waiting_ = AdsUtility::showRewardedVideo(this);
  return waiting_;
}

void RewardedOffer::ShowFromButton() { Show(); }

void RewardedOffer::Start() {
  // Earned in an earlier launch that ended before the grant.
  if (!pendingKey.empty() && engine::PlayerPrefs::GetInt(pendingKey, 0) == 1) Grant();
}

void RewardedOffer::Earned() {
  if (!waiting_ || earned_) return;  // nothing shown, or a repeated notification
  earned_ = true;
  if (!pendingKey.empty()) {
    engine::PlayerPrefs::SetInt(pendingKey, 1);
    engine::PlayerPrefs::Save();
  }
  if (decided_) Grant();  // the close came first and its decision has passed
}

void RewardedOffer::Closed() {
  if (!waiting_ || closed_) return;
  closed_ = true;
  StartCoroutine(Decide());
}

engine::Routine RewardedOffer::Decide() {
  co_await engine::WaitForSecondsRealtime(0.1f);
  decided_ = true;
  if (earned_) Grant();
}

void RewardedOffer::Grant() {
  waiting_ = false;
  ++granted_;
  // Removed first, buffered: the screen's own save below commits both in one transaction.
  if (!pendingKey.empty()) engine::PlayerPrefs::DeleteKey(pendingKey);
  onRewarded.Invoke();
  engine::PlayerPrefs::Save();
}
