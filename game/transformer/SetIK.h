#pragma once
// Puts an animated character's hands on two target objects (a rail, a weapon grip) in the
// animator's IK pass. Switching `ikActive` off lets go of the right hand only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class SetIK : public engine::Behaviour {
  NAVAL_COMPONENT(SetIK, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  bool ikActive = false;
  engine::Ref<engine::Transform> rightHandObj;
  engine::Ref<engine::Transform> leftHandObj;

  void Awake() override;
  void OnAnimatorIK(int layer) override;
};
