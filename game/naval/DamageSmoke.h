#pragma once
// A hurt ship smokes and burns: `smoke` (a Look_DamageSmoke placed on the ship, off at first) comes
// on once the ship's hit points fall below `threshold` of their starting value, and stays on while
// it sinks. The hit points are the ship's own Health, else those of the machine it is the sea form
// of (the player's). Only the look changes.
//
// Scene keys (defaults in brackets): smoke (the object to switch on), threshold [0.5].
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Health;

class DamageSmoke : public engine::Behaviour {
  NAVAL_COMPONENT(DamageSmoke, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> smoke;
  float threshold = 0.5f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<Health> health_;
};
