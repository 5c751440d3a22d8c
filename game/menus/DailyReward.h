#pragma once
// The daily reward popup: once a day a coin reward, growing along a cycle of days while the player
// comes back on consecutive days, and starting again at the first day after a missed day. Its state
// is only the stored keys: "isFirstTime", the local date and time of the last claim
// ("olddateyear" .. "olddatesec") and the streak "continuesDaysPlaying". The time comes from
// LocalClock, which tests set.
//
// A launch where the popup was seen but never claimed (no claim stored) offers the first day
// again: the player has not had a reward yet.
//
// Scene keys: "DailyRewardDilog" (the popup), "DaysButton" (one per day of the cycle, in order),
// "DayReward" (coins per day, same order).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class DailyReward : public engine::Behaviour {
  NAVAL_COMPONENT(DailyReward, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> DailyRewardDilog;
  std::vector<engine::Ref<engine::Button>> DaysButton;
  int dayCount = 0;  // 0-based day offered now
  std::vector<int> DayReward;

  // The claim button(s).
  void GetReward();

  void Start() override;

 private:
  void ShowPopup();
};
