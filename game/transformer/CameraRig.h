#pragma once
// The follow-camera rig shared by the level camera (CameraManager) and the climbing camera
// (MAD::CameraManager): four transforms, named framing states, look input, the framing easing and
// the wall rays. Each camera adds its own built-in tilt limits, first state and extra steps.
//
// Rig layout (found at set-up from the main camera upward):
//   rig root (this object)      world position follows the target, yaw turns with the look input
//     pivot                     local position = the state's pivot offset, local rotation = tilt
//       cameraTrans             only its local Z is driven: the distance, negative behind the pivot
//         main camera           its field of view is driven by the state
//
// Everything runs once per physics step; rates are per second of step time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/transformer/CameraState.h"

namespace engine {
class Camera;
}

class CameraRig : public engine::Behaviour {
  NAVAL_COMPONENT(CameraRig, engine::Behaviour)

 public:
  bool holdCamera = false;          // while set, look input is not applied
  bool addDefualtAsNormal = false;  // at set-up, also list the built-in state under the id "Normal"
  engine::Ref<engine::Transform> target;  // what the rig follows
  std::string activeStateID;        // id of the active state (for display)
  float moveSpeed = 5;              // follow rate, per second
  float turnSpeed = 1.5f;           // degrees per unit of look input while isController is clear
  float turnSpeedController = 5.5f; // degrees per unit of look input while isController is set
  float turnSmooth = 0.1f;          // smoothing time of the look input, s; 0 or less: raw input
  bool isController = false;        // selects the look sensitivity
  bool lockCursor = false;          // lock and hide the pointer at set-up
  engine::Ref<engine::Transform> pivot;        // found at set-up
  engine::Ref<engine::Transform> cameraTrans;  // found at set-up
  // The layers the wall rays test: only colliders on these push the camera in. The sea surface
  // and ray-ignoring colliders are left out unless a scene says otherwise.
  engine::LayerMask ignoreLayers{~((1u << engine::Layers::Water) | (1u << engine::Layers::IgnoreRaycast))};
  engine::Vector3 targetPosition;   // world point the rig moves toward
  engine::Vector3 targetPosOffset;  // world offset added to the target's position
  float x = 0, y = 0;               // this step's look input
  float lookAngle = 0;              // accumulated yaw, degrees
  float tiltAngle = 0;              // accumulated tilt, degrees (positive looks down)
  float offsetY = 0, offsetX = 0;   // added to the look input (a hit kick)
  float smoothX = 0, smoothY = 0;   // smoothed look input
  float smoothXvelocity = 0, smoothYvelocity = 0;  // the smoothing's rate state
  std::vector<CameraState> cameraStates;  // the framings authored in the scene
  CameraState activeState;
  CameraState defualtState;  // built at set-up from the camera as it was authored

  // Makes the first listed state with this id active. The active id itself, or an id that is not
  // listed, changes nothing. The framing then eases toward the new state over the next steps.
  void ChangeState(const std::string& id);
  // The first state in cameraStates with exactly this id, or null. For immediate use only.
  const CameraState* GetState(const std::string& id) const;
  // Follows `newTarget` from now on, jumping onto it at once and turning to look along its heading:
  // for a vessel that enters play (a level start, a respawn), where easing would sweep the camera
  // across the map. The framing keeps easing as usual.
  void SnapTo(engine::Transform* newTarget);

  // The main camera the rig drives (null before set-up or when there is none).
  engine::Camera* mainCamera() const;
  // False when set-up found no usable rig; then no step runs.
  bool rigReady() const { return ready_; }

  void Start() override;
  void FixedUpdate() override;
  // A rig that locked the pointer frees it when it goes, so the next screen can be clicked.
  void OnDestroy() override;

 protected:
  CameraRig() = default;

  // What each camera sets in its constructor.
  float builtInMinAngle_ = -5;         // degrees, the tilt's lower clamp is its negation
  float builtInMaxAngle_ = 60;         // degrees
  std::string firstStateId_ = "Human";  // selected at the end of set-up

  // One physics step after targetPosition is updated; the normal mode by default.
  virtual void RunStep(float dt);
  // Fills x and y for this step. False ends the look step at once (no yaw, no tilt change).
  virtual bool ReadLookInput(float dt);

  void FollowStep(float dt);
  void LookStep(float dt);
  void FramingStep(float dt);
  // The distance the camera may take behind the pivot (negative), given the wanted one.
  float CollisionTest(float wantedZ) const;

 private:
  engine::Ref<engine::Camera> camera_;
  bool ready_ = false;
};
