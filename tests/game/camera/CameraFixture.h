#pragma once
// A small level built in code for the follow-camera tests: a body the player drives, and the
// camera rig (root / pivot / camera holder / main camera) that follows it.
//
//   CameraScene scene = BuildCameraScene<CameraManager>();   // nothing has started yet
//   scene.camera->cameraStates = {...};                       // author it, then
//   world.Step(kStep);                                        // set-up and one physics step
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/transformer/CameraState.h"

namespace camtest {

// One physics step per frame.
inline constexpr float kStep = 0.02f;
// The built-in framing the rig is authored with.
inline constexpr float kAuthoredFov = 60;
inline constexpr float kAuthoredZ = -6;

// Drives its object along the world axes with "Horizontal" (x) and "Vertical" (z).
class InputDrivenBody : public engine::Behaviour {
  NAVAL_COMPONENT(InputDrivenBody, engine::Behaviour)

 public:
  float speed = 4;  // world units per second at full stick
  void FixedUpdate() override;
};

struct RigObjects {
  engine::GameObject* root = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* holder = nullptr;
  engine::Camera* view = nullptr;
  engine::GameObject* body = nullptr;
};

// The rig at the origin with the body as its target; the camera holder 6 units behind the pivot
// and a 60 degree field of view.
RigObjects BuildRigObjects();

template <class Cam>
struct CameraScene : RigObjects {
  Cam* camera = nullptr;
};

template <class Cam>
CameraScene<Cam> BuildCameraScene() {
  CameraScene<Cam> scene;
  static_cast<RigObjects&>(scene) = BuildRigObjects();
  scene.camera = scene.root->template AddComponent<Cam>();
  scene.camera->target = scene.body->transform();
  return scene;
}

// A state with its own framing values.
CameraState State(std::string id, float fov = 40, float cameraZ = -4,
                  engine::Vector3 pivotPosition = {0, 1, 0}, float minAngle = -5, float maxAngle = 60);

}  // namespace camtest
