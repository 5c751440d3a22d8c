#pragma once
// Keeps the robot's collider pieces (its ragdoll: bones with a body and a box, named as the model's
// bones) and the model it wears together. While the pieces are kinematic they take each bone's
// turn (and the hips' place) after the animation, so hits and climbing meet the body where it is
// drawn; once death lets them fall, the model's bones follow the pieces instead.
//
// Scene keys: bones (the model's root, whose descendants are the drawn bones), pieces (the root of
// the collider pieces, matched to the bones by name).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

class RagdollRig : public engine::Behaviour {
  NAVAL_COMPONENT(RagdollRig, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> bones;
  engine::Ref<engine::Transform> pieces;

  void LateUpdate() override;

 private:
  struct Pair {
    engine::Ref<engine::Transform> bone;
    engine::Ref<engine::Transform> piece;
  };
  void Match(engine::Transform* piece);

  std::vector<Pair> pairs_;  // parents before children
  engine::Ref<engine::Rigidbody> hips_;
  bool matched_ = false;
};
