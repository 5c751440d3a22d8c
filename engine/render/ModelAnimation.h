#pragma once
// Plays a model's animation clips on the objects a "model" key placed under this object: each clip
// channel moves the child object at its node's path (a turret's recoil, the fold from ship to robot).
// Channels whose object is gone are skipped.
//
// Scene keys and defaults: "model": the model whose clips are played (set by the scene reader to the
// object's model); "clip": the clip started when the object starts ("" none); "loop": start over at
// the end (false); "speed": playback rate, 1 as authored, negative plays backwards (1).
// Game time: a frozen game holds the pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Model.h"

namespace engine {

class ModelAnimation : public Behaviour {
  NAVAL_COMPONENT(ModelAnimation, Behaviour)

 public:
  std::shared_ptr<Model> model;
  std::string clip;
  bool loop = false;
  float speed = 1;

  // Starts `clipName` from its beginning (its end when the speed is negative); an unknown name
  // logs one error line and stops playback.
  void Play(const std::string& clipName);
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the clip
  // Poses the objects as the clip has them `seconds` in (clamped to the clip), without playing.
  bool Sample(const std::string& clipName, float seconds);

  void Start() override;
  void Update() override;
  void HashState(StateHasher& hasher) const override;

 private:
  void Apply(const ModelClip& c, float seconds);
  Transform* Target(int node);

  const ModelClip* current_ = nullptr;
  float time_ = 0;
  bool playing_ = false;
  std::vector<Ref<Transform>> targets_;  // by model node, found on first use
  std::vector<bool> looked_;
};

}  // namespace engine
