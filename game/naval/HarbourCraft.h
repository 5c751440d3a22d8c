#pragma once
// The small craft of the city levels: the water bus, the water limousine and the amphibious car
// that carry the player through the docks and canals instead of the warship. Driven like the
// battleship, by the same controls: axis "Vertical" opens the throttle ahead (W) or astern (S),
// axis "Horizontal" puts the helm over (A / D); the helm bites only with way on, as a rudder does.
// It floats by the FLoatObjectScript on the same object and hums with its throttle.
//
// Scene keys (defaults in brackets): topSpeed [10] (units per second at full throttle ahead),
// acceleration [4] (units per second per second toward the wanted speed), asternShare [0.4]
// (astern speed as a share of topSpeed), turnRate [40] (degrees per second at full helm and full
// speed), throttleResponse [0.5] (s to follow the stick), engineSound (an audio source whose pitch
// follows the throttle; none is fine).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class HarbourCraft : public engine::Behaviour {
  NAVAL_COMPONENT(HarbourCraft, engine::Behaviour)

 public:
  float topSpeed = 10;
  float acceleration = 4;
  float asternShare = 0.4f;
  float turnRate = 40;
  float throttleResponse = 0.5f;
  engine::Ref<engine::AudioSource> engineSound;

  // The eased throttle (-1 astern .. 1 ahead) and helm (-1 port .. 1 starboard).
  float throttle() const { return throttle_; }
  float helm() const { return helm_; }
  // Speed through the water along the keel, units per second (negative astern).
  float Speed() const;

  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Rigidbody* body();

  engine::Ref<engine::Rigidbody> body_;
  float wantThrottle_ = 0;
  float wantHelm_ = 0;
  float throttle_ = 0;
  float helm_ = 0;
};
