#pragma once
// White water of a moving vessel: foam along its hull, a bow wave and a wake trailing from its stern
// that widens and fades, as the desktop renderer draws it on the sea. Put it on the vessel's root.
// It follows the child objects "BowPoint" and "WakePoint" its model carries (assets/models/README.md),
// or, without them, a hull of `length` centred on the object.
//
// Scene keys and defaults: "width": the hull's beam, world units (8); "length": used only without
// the model's points (40); "lifetime": seconds a piece of the trail lasts (7); "minSpeed": world
// units per second below which no trail is laid and the hull's foam dies down (0.5);
// "fullSpeed": speed of the whitest water (12).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class WakeEmitter : public Behaviour {
  NAVAL_COMPONENT(WakeEmitter, Behaviour)

 public:
  float width = 8;
  float length = 40;
  float lifetime = 7;
  float minSpeed = 0.5f;
  float fullSpeed = 12;

  // One capsule of foam on the water: from, to (world), radius (world units), strength 0..1.
  struct Foam {
    Vector3 from, to;
    float radius = 1;
    float strength = 1;
  };
  // The hull's foam, the bow wave and the trail, strongest first.
  std::vector<Foam> CurrentFoam() const;
  float speed() const { return speed_; }

  void Start() override;
  void LateUpdate() override;
  void HashState(StateHasher& hasher) const override;

 private:
  struct TrailPoint {
    Vector3 at;
    float age = 0;
  };
  Vector3 Bow() const;
  Vector3 Stern() const;

  Ref<Transform> bow_, stern_;
  std::vector<TrailPoint> trail_;  // oldest first
  Vector3 last_;
  bool started_ = false;
  float speed_ = 0;
};

}  // namespace engine
