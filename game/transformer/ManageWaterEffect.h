#pragma once
// A trigger volume that hides a water effect (spray, surface particles) while the player's
// submarine is inside it, and shows it again when the submarine leaves. Other colliders are
// ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ManageWaterEffect : public engine::Behaviour {
  NAVAL_COMPONENT(ManageWaterEffect, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> waterEffect;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
