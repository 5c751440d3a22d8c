#pragma once
// Plays the robot model's clips as its animator's state says, before the IK pass lays the hands on
// the gun: "Locomotion" blends Idle, Walk and Run by the stick and the run button, "Swim" and "Death"
// play their clips on the state's clock, "Switch" lays its arm clip over the stride; over the legs
// the upper body aims ("aiming"), fires the held gun (FireLaser for the main gun, FirePlasma for the
// second), takes the kick of the shoulder guns (RecoilRight for Weapons, RecoilLeft for Weapon) and
// flinches at every loss of the player's health (Hit). It only poses bones: nothing in play reads it.
//
// Scene keys (defaults in brackets): animator [the one on this object], clips [the model's
// ModelAnimation among the children], walkRate [1.7] and runRate [1.3] (clip speed at full stick).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class ModelAnimation;
}  // namespace engine
class Weapons;

class RobotClips : public engine::Behaviour {
  NAVAL_COMPONENT(RobotClips, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ModelAnimation> clips;
  float walkRate = 1.7f;
  float runRate = 1.3f;

  void OnAnimatorMove() override;

 private:
  struct Held {
    engine::Ref<engine::Transform> node;
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  // Seconds of the model's clip (0 when the model lacks it: the clip is then left out).
  float Length(const char* clip) const;
  // The model's nodes as they stand now, to blend the next clip over them.
  void Hold();
  // Samples `clip` at `seconds` and keeps `weight` of it over the held pose.
  void Lay(const char* clip, float seconds, float weight);
  void WatchTriggers(float dt);

  std::vector<Held> held_;
  std::vector<Held> rest_;  // the model's nodes as built, found on first use
  bool found_ = false;
  float idleTime_ = 0, strideTime_ = 0, runWeight_ = 0, aimWeight_ = 0;
  float fireTime_ = 99, hitTime_ = 99, rightKick_ = 99, leftKick_ = 99;
  bool plasma_ = false;  // the second gun fired last
  bool wasRecoiling_ = false;
  float lastHealth_ = -1;
  std::vector<engine::Ref<Weapons>> shoulderGuns_;
  std::vector<float> gunTimers_;
};
