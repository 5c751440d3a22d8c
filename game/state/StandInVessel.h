#pragma once
// A plain body the player steers while the real vessels are not in the game yet: "Vertical"
// drives it forward and back along its facing, "Horizontal" turns it. Put it on an object tagged
// "Submarine" with a collider, so that level triggers see the player pass. With a Rigidbody on the
// object it moves through the body (kinematic: it sweeps through triggers), else it moves its
// transform.
// The vessel that enters play takes the level's follow camera (the level activates the chosen one
// after the scene's objects, camera included, have started).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MiniMap;
}

class StandInVessel : public engine::Behaviour {
  NAVAL_COMPONENT(StandInVessel, engine::Behaviour)

 public:
  float speed = 20;      // units per second at full throttle
  float turnSpeed = 90;  // degrees per second at full rudder
  // The HUD map, centred on this vessel once it is the one in play (optional).
  engine::Ref<engine::MiniMap> miniMap;
  // The follow camera's framing for this vessel (a camera state id); empty leaves the framing as it is.
  std::string cameraState = "Ship";

  void Start() override;
  void FixedUpdate() override;
};
