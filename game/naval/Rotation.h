#pragma once
// Keeps a flying body (a missile, a shell) pointed along its velocity, world up as up. It starts
// following only after its first contact has ended (a projectile leaving its launcher), and stops
// while it touches something.
#include "engine/core/Behaviour.h"

class Rotation : public engine::Behaviour {
  NAVAL_COMPONENT(Rotation, engine::Behaviour)

 public:
  bool _rotate = false;  // not stored with the scene

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};
