#pragma once
// Gives each difficulty its own set of objective points; only the easy one plays the intro
// cutscene. The sets start inactive in the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ManagePoint : public engine::Behaviour {
  NAVAL_COMPONENT(ManagePoint, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> cutscene;     // easy only
  engine::Ref<engine::GameObject> PointSimple;  // easy
  engine::Ref<engine::GameObject> PointMedium;  // medium
  engine::Ref<engine::GameObject> PointHard;    // hard

  // Activates the set of GameManager's difficulty (0 cutscene and PointSimple, 1 PointMedium,
  // 2 PointHard).
  void Start() override;
};
