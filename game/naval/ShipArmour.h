#pragma once
// How much the transforming machine can take while it sails as this vessel: the ship selection's
// armour stars as hit points. The machine holds one Health (on its root); when a level makes this
// vessel its sea form, the Health's starting points (and the player's health bar's full mark)
// become this vessel's, so the heavy cruiser outlasts the submarines as its card says.
//
// Scene key: hitPoints [150].
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class ShipArmour : public engine::Behaviour {
  NAVAL_COMPONENT(ShipArmour, engine::Behaviour)

 public:
  float hitPoints = 150;

  // Gives the machine whose root is `machine` the armour of `vessel` (its ShipArmour): full hit
  // points of that vessel, also on the player's health bar. A vessel without one leaves them be.
  static void Fit(engine::GameObject* machine, engine::GameObject* vessel);
};
