#pragma once
// The level's follow camera: follows the active form of the player's machine, turns with the look
// input, frames it by the named state other code selects, keeps in front of walls and thickens the
// fog while it is under the sea. Reached through CameraManager::singelton().
//
// Scene keys (besides the rig's, see CameraRig.h):
//   isSmoothFollow   bool, false: sit on the target and turn with its heading, no look input
//   cameraTransform  transform whose height is compared with the water line (default: the main
//                    camera)
//   underWaterValue  float, 4: world height of the water line for the fog
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/transformer/CameraRig.h"

class CameraManager : public CameraRig {
  NAVAL_COMPONENT(CameraManager, CameraRig)

 public:
  // Scene fog densities above and below the water line.
  static constexpr float kFogDensityAbove = 0.0015f;
  static constexpr float kFogDensityBelow = 0.01f;
  // Fixed tilt of the smooth-follow mode, degrees.
  static constexpr float kSmoothFollowTilt = 10;

  bool isSmoothFollow = false;
  engine::Ref<engine::Transform> cameraTransform;
  float underWaterValue = 4;

  CameraManager() = default;

  // The camera created last, or else the first one in the loaded scenes; null when there is none.
  static CameraManager* singelton();

  using CameraRig::ChangeState;
  void ChangeState(const std::string& id, bool doSmoothCam);
  void ChangeState(const std::string& id, bool doSmoothCam, bool iscontroller);

  void Awake() override;

 protected:
  void RunStep(float dt) override;

 private:
  void SmoothFollowStep(float dt);
  void FogSwitch();
};
