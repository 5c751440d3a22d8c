#pragma once
// An animator state behaviour: entering its state sets the animator bool `stateName` to `state`;
// leaving it with resetOnExit flips its own `state`, so the next entry writes the opposite value.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeInfo.h"

namespace MTP {

struct ChangeStateBool : engine::StateMachineBehaviour {
  std::string stateName;
  bool state = false;
  bool resetOnExit = false;

  static void Reflect(engine::Reflector<ChangeStateBool>& r);
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace MTP
