#pragma once
// An ammunition crate floating in the training waters: the player's vessel sailing through it
// picks it up ("AmmoPick" on the level's event bus) and the crate goes.
#include "engine/core/Behaviour.h"

class AmmoPickUp : public engine::Behaviour {
  NAVAL_COMPONENT(AmmoPickUp, engine::Behaviour)

 public:
  // A collider of the player's vessel ("Submarine") or robot ("Player"): once, then the crate is
  // destroyed.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool picked_ = false;
};
