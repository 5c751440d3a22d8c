#pragma once
// A death contract for destructible things whose death needs no reaction of their own (the
// Health marks them dead and checks the level). Subclasses may give Die a reaction.
#include "engine/core/Behaviour.h"
#include "game/naval/IKillable.h"

class ObjectDamageControl : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(ObjectDamageControl, engine::Behaviour)

 public:
  void Die() override {}
  void Revive() override {}
};
