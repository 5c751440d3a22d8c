#pragma once
// A camera rig that the player sails around with the keyboard or a stick: "Vertical" moves along
// its heading, "Horizontal" turns it, the keys E and Q raise and lower it. For test and showcase
// scenes of the desktop front end; the game itself has its follow camera.
//
// Scene keys and defaults: "speed": world units per second (12), "turnSpeed": degrees per second
// (60), "climbSpeed": world units per second (6), "minHeight" (1.5), "maxHeight" (60): world units.
// It moves on real time, so it still answers while the game is frozen.
#include "engine/core/Behaviour.h"

namespace engine {

class FreeCameraDriver : public Behaviour {
  NAVAL_COMPONENT(FreeCameraDriver, Behaviour)

 public:
  float speed = 12;
  float turnSpeed = 60;
  float climbSpeed = 6;
  float minHeight = 1.5f;
  float maxHeight = 60;

  void Update() override;
};

}  // namespace engine
