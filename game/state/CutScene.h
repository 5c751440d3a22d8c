#pragma once
// A fixed 4.5 s intro: the mini map fades out and the controls hide while it plays; then the
// mini map and controls come back, `ToActive` shows and `ToDeactive` hides. Game seconds: a level
// frozen under its instruction panel holds it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CutScene : public engine::Behaviour {
  NAVAL_COMPONENT(CutScene, engine::Behaviour)

 public:
  static constexpr float kLength = 4.5f;

  engine::Ref<engine::GameObject> Controls;
  engine::Ref<engine::GameObject> ToDeactive;
  engine::Ref<engine::GameObject> ToActive;
  engine::Ref<engine::GameObject> MiniMap;  // faded through its canvas group

  void OnEnable() override;
  void Start() override;
  void Deactive();
  // While active and before Deactive has run.
  bool Playing() const;
  // The player's skip: Deactive at once.
  void Skip();

 private:
  void SetMiniMapAlpha(float alpha);
  bool done_ = false;
};
