#pragma once
// A smaller form switcher for a humanoid and a wolf form. In this game it only keeps its
// 3-second cooldown clock.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CharacterManager : public engine::Behaviour {
  NAVAL_COMPONENT(CharacterManager, engine::Behaviour)

 public:
  static constexpr float kCooldown = 3;

  engine::Ref<engine::GameObject> HumanTransformBtn, humanoidController, wolfController, transformationToWolf, humanUI;
  engine::Ref<engine::GameObject> currenctController;
  std::string currenctControllerType = "Humanoid";
  float transformTimer = 0;
  bool canTransform = false;
  bool isaiming = true;

  void HumanTransformBtnSwith() {}

  void Start() override;
  void Update() override;
};
