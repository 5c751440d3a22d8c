#pragma once
// The climbing controller's follow camera: the level camera's rig without the smooth-follow mode
// and the fog, with a wider built-in tilt range (-15 to 60 degrees), "Normal" as its first state,
// touch look on phones and the hit-kick offsets easing back to rest.
//
// Scene keys (besides the rig's, see CameraRig.h):
//   states  the climbing controller's state manager (kept for the scene; no step reads it)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/transformer/CameraRig.h"
#include "game/transformer/CameraState.h"

namespace MAD {

// The climbing camera's framings have the same layout as the level camera's.
using CameraState = ::CameraState;

class CameraManager : public ::CameraRig {
  NAVAL_COMPONENT(CameraManager, ::CameraRig)

 public:
  // Rate at which the look offsets ease back to 0, per second.
  static constexpr float kOffsetReturnRate = 12;
  // Screen pixels of finger movement to look input.
  static constexpr float kTouchLookScale = 0.1f;

  engine::Ref<engine::Component> states;

  CameraManager();

  // The climbing camera created last, or else the first one in the loaded scenes.
  static CameraManager* singelton();

  void Awake() override;

 protected:
  bool ReadLookInput(float dt) override;

 private:
  void HandleOffsets(float dt);
};

}  // namespace MAD
