#pragma once
// Steers a body toward a target under physics: every step its forward axis is turned toward the
// target and it travels along that same axis at `speed` (author the model nose along +Z), so it
// closes on a moving target instead of circling it. It removes itself on its first contact with
// something solid (sensing volumes and the sea surface are passed through).
//
// Scene keys: target (transform; a launcher fills it when unset), speed [5] (units/s),
// rotateSpeed [200] (turn rate gain).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

class HomingMissile : public engine::Behaviour {
  NAVAL_COMPONENT(HomingMissile, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  float speed = 5;
  float rotateSpeed = 200;
  engine::Ref<engine::Rigidbody> rb;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
