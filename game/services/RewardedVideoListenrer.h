#pragma once
// Implemented by a screen that offers a reward for watching an ad. For an ad that was shown the
// screen hears at most one complete call (the reward was earned) and one skip call (the ad
// closed), each when the ad service reports it: keep a reward-earned flag on complete, decide on
// skip.
class RewardedVideoListenrer {
 public:
  virtual ~RewardedVideoListenrer() = default;
  virtual void RewardedVideoComplete() = 0;
  virtual void RewardedInterstatialComplete() = 0;
  virtual void RewardedVideoSkip() = 0;
  virtual void RewardedInterstatiaSkip() = 0;
};
