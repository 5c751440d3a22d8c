#pragma once
// A body that throws itself on ballistic arcs at points around the world origin: within 60 units of
// its aim marker it alternates, frame by frame, between picking one of nine points (the origin and
// its eight neighbours at _targetRange spacing) for the marker and launching itself at the speed
// that lands it there at elevation _angle; farther away it flies freely.
//
// Scene keys: _bullseye (the aim marker), _targetRange (spacing of the aim points, units), _angle
// (launch elevation, degrees).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Launcher : public engine::Behaviour {
  NAVAL_COMPONENT(Launcher, engine::Behaviour)

 public:
  static constexpr float kReach = 60;  // units from the marker within which it acts

  engine::Ref<engine::Transform> _bullseye;
  float _targetRange = 10;
  float _angle = 45;
  bool _targetReady = false;

  // Launch speed that carries a body `distance` units on flat ground at `angleDegrees` under the
  // vertical gravity `g` (negative), units/s.
  static float LaunchSpeed(float distance, float angleDegrees, float g);

  void Update() override;

 private:
  void Launch();
  void Acquire();
};
