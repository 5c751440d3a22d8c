#pragma once
// The reward contract of a screen, done once for all screens: put a RewardedOffer on the screen,
// wire "onRewarded" to the operation that grants the reward (unlock the level, add the coins) and
// call Show() from the offer's button. The reward is granted exactly once per earned reward and
// never without one, whatever order or number of notifications the ad service sends:
//   - a complete notification marks the reward earned and stores that at once under "pendingKey";
//   - the ad's close (skip) notification decides 0.1 s of real time later: earned -> granted;
//   - a reward reported only after that decision is granted when it arrives;
//   - a reward earned but not yet granted when the game was killed is granted at the next Start.
// The grant removes the pending mark in the same save as the screen's own reward writes, so a
// kill never grants twice. The grant handler should write its reward to the store (Preferences
// saves at once; PlayerPrefs::Save() is called right after it too).
//
// Scene keys:
//   "pendingKey": store key of the earned-but-not-granted mark ("": not kept across launches)
//   "onRewarded": calls run when the reward is granted
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"
#include "game/services/RewardedVideoListenrer.h"

class RewardedOffer : public engine::Behaviour, public RewardedVideoListenrer {
  NAVAL_COMPONENT(RewardedOffer, engine::Behaviour)

 public:
  std::string pendingKey;
  engine::UIEvent<> onRewarded;

  // Asks for a rewarded ad (or the rewarded-interstitial fall-back). False: nothing is shown.
  bool Show();
  // Show() for a button ("Show" in the scene).
  void ShowFromButton();
  // True from a successful Show until its reward is granted or the next Show.
  bool Waiting() const { return waiting_; }
  int GrantedCount() const { return granted_; }

  void Start() override;
  void RewardedVideoComplete() override { Earned(); }
  void RewardedInterstatialComplete() override { Earned(); }
  void RewardedVideoSkip() override { Closed(); }
  void RewardedInterstatiaSkip() override { Closed(); }

 private:
  void Earned();
  void Closed();
  engine::Routine Decide();
  void Grant();

  bool waiting_ = false;
  bool earned_ = false;
  bool closed_ = false;
  bool decided_ = false;
  int granted_ = 0;
};
