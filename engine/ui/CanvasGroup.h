#pragma once
// Fades and locks a whole UI subtree at once. Groups nest: the alphas multiply, and a subtree is
// interactable (and blocks touches) only while every group above it says so, unless a group sets
// ignoreParentGroups.
//
// Scene keys and defaults:
//   "alpha": 0..1 opacity multiplied into everything below (1)
//   "interactable": buttons, sliders and toggles below react (true)
//   "blocksRaycasts": the graphics below catch touches; false lets touches through to what lies
//     behind (true)
//   "ignoreParentGroups": start afresh from this group (false)
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  NAVAL_COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined state of every enabled group on `go` and above it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectAt(const GameObject* go);
};

}  // namespace engine
