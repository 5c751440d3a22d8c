#include "game/menus/DailyReward.h"

#include <cstdlib>

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/menus/LocalClock.h"
#include "game/state/Preferences.h"

using engine::PlayerPrefs;

NAVAL_REFLECT(DailyReward) {
  r.Field("DailyRewardDilog", &DailyReward::DailyRewardDilog)
      .Field("DaysButton", &DailyReward::DaysButton)
      .Field("DayReward", &DailyReward::DayReward);
  r.Method("GetReward", &DailyReward::GetReward);
}

namespace {
constexpr const char* kClaimKeys[] = {"olddateyear", "olddatemonth", "olddateday", "olddatehour", "olddateminit", "olddatesec"};

LocalDateTime StoredClaim() {
  return {PlayerPrefs::GetInt(kClaimKeys[0], 0), PlayerPrefs::GetInt(kClaimKeys[1], 0), PlayerPrefs::GetInt(kClaimKeys[2], 0),
          PlayerPrefs::GetInt(kClaimKeys[3], 0), PlayerPrefs::GetInt(kClaimKeys[4], 0), PlayerPrefs::GetInt(kClaimKeys[5], 0)};
}
}  // namespace

void DailyReward::Start() {
  dayCount = 0;
  if (PlayerPrefs::GetInt("isFirstTime", 0) != 1) {
    PlayerPrefs::SetInt("isFirstTime", 1);
    ShowPopup();
    return;
  }
  const LocalDateTime last = StoredClaim();
  if (!last.IsValid()) {
    // Seen once, never claimed: the first day is still owed.
    ShowPopup();
    return;
  }
  // Whole days between now and the last claim, either way round: a clock set back counts as a gap.
  const long long days = std::llabs(LocalClock::Now().Seconds() - last.Seconds()) / 86400;
  if (days == 0) return;
  if (days >= 2) {
    PlayerPrefs::SetInt("continuesDaysPlaying", 0);
  } else {
    // Every day of the cycle claimed: it starts again.
    if (PlayerPrefs::GetInt("continuesDaysPlaying", 0) >= static_cast<int>(DaysButton.size()))
      PlayerPrefs::SetInt("continuesDaysPlaying", 0);
    dayCount = PlayerPrefs::GetInt("continuesDaysPlaying", 0);
  }
  ShowPopup();
}

void DailyReward::ShowPopup() {
  if (engine::GameObject* popup = DailyRewardDilog.get()) popup->SetActive(true);
  for (size_t i = 0; i < DaysButton.size(); ++i)
    if (engine::Button* b = DaysButton[i].get()) b->interactable = static_cast<int>(i) <= dayCount;
}

void DailyReward::GetReward() {
  Preferences& prefs = Preferences::Instance();
  const int amount = dayCount >= 0 && dayCount < static_cast<int>(DayReward.size()) ? DayReward[static_cast<size_t>(dayCount)] : 0;
  const LocalDateTime now = LocalClock::Now();
  const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetInt(kClaimKeys[i], parts[i]);
  PlayerPrefs::SetInt("continuesDaysPlaying", PlayerPrefs::GetInt("continuesDaysPlaying", 0) + 1);
  // Last, so that the balance's save flushes the claim with it: a crash cannot pay twice.
  prefs.AddCoins(amount);
  if (engine::GameObject* popup = DailyRewardDilog.get()) popup->SetActive(false);
}
