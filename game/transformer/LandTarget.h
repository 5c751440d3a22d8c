#pragma once
// A target on land (a gun post, a radar mast, a fuel tank): when its Health runs out it counts as
// one objective done, swaps its intact look for its wreck, leaves the mini map and bursts into the
// level's explosion.
//
// Scene keys: intact (shown while it stands), wreck (shown once destroyed), countsAsObjective [true].
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/naval/IKillable.h"

class LandTarget : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(LandTarget, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> intact;
  engine::Ref<engine::GameObject> wreck;
  bool countsAsObjective = true;

  void Die() override;
  void Revive() override {}

  bool destroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
};
