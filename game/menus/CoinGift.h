#pragma once
// A gift of coins a screen grants, e.g. for watching a rewarded ad (wire a RewardedOffer's
// "onRewarded" to Give). The balance is saved at once and the screen's coin readout follows.
//
// Scene keys: "amount" (coins per gift), "balanceText" (the screen's coin readout, optional).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CoinGift : public engine::Behaviour {
  NAVAL_COMPONENT(CoinGift, engine::Behaviour)

 public:
  int amount = 0;
  engine::Ref<engine::Text> balanceText;

  void Give();
};
