#pragma once
// Starts a cutscene when the player's vessel or robot enters this trigger volume: the cutscene's
// object (with its cutSceneScript) switches on once, and plays from there.
//
// Scene key: "cutscene" the cutscene's object, kept inactive until then.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CutsceneTrigger : public engine::Behaviour {
  NAVAL_COMPONENT(CutsceneTrigger, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> cutscene;

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool started_ = false;
};
