/*
 * Writes one animator bool when its state is entered and can alternate the value between entries.
 */
#include "game/transformer/mtp/ChangeStateBool.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourImpl.h"

NAVAL_STATE_BEHAVIOUR(MTP::ChangeStateBool, "MTP.ChangeStateBool", MTP_ChangeStateBool)

namespace MTP {

void ChangeStateBool::Reflect(engine::Reflector<ChangeStateBool>& r) {
  r.Field("stateName", &ChangeStateBool::stateName)
      .Field("state", &ChangeStateBool::state)
      .Field("resetOnExit", &ChangeStateBool::resetOnExit);
}

void ChangeStateBool::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetBool(stateName, state);
}

// The animator's bool is not touched here. Starting from true with resetOnExit, successive entries
// write true, false, true.
void ChangeStateBool::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  if (resetOnExit) state = !state;
}

}  // namespace MTP
