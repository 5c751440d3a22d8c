#pragma once
// The SKIP button of a level's cutscenes: shown while any cutscene of the scene plays (an intro
// flyover, a camera sequence, an end cutscene), it ends them at once. Marked as the cancel button,
// so Escape, the phone's back key and gamepad B skip too while it shows.
//
// Scene key: "button" the button's object (a child, so this component keeps running).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CutScene;
class camerascript;
class cutSceneScript;

class CutsceneSkip : public engine::Behaviour {
  NAVAL_COMPONENT(CutsceneSkip, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> button;

  // True while a cutscene of the scene plays.
  bool AnyPlaying() const;
  void Skip();

  void Start() override;
  void Update() override;

 private:
  // Every cutscene of the scene, the inactive levels' included: found once, not every frame.
  std::vector<engine::Ref<cutSceneScript>> timed_;
  std::vector<engine::Ref<camerascript>> sequences_;
  std::vector<engine::Ref<CutScene>> intros_;
};
