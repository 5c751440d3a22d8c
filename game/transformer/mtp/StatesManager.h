#pragma once
// The walking robot's body: finds the ground, moves and turns the rigid body in camera-relative
// directions, swims at the sea surface, fires the current gun and falls apart into a ragdoll when it
// dies. Driven by InputHadler (one Tick per frame, one FixedTick per physics step).
//
// At set-up (Init) it builds the robot from its model template under this object, takes the model's
// avatar into its own animator, adds the animation hook and the rigid body, makes the two guns of
// its weapon ids and equips the main one, and makes the model's bone bodies kinematic triggers until
// death.
//
// Scene keys (defaults in brackets): underWaterValue [4] (below this height the robot swims),
// aboveWaterValue [5] (the height it floats at while swimming), r_manager (the weapon catalogue),
// stats (ControllerStats), weaponManager ({"mainWeaponId", "secondaryWeaponID"}), activeModel (the
// model template), debugAim (aim all the time).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "game/naval/IKillable.h"
#include "game/transformer/mtp/AimState.h"
#include "game/transformer/mtp/CharStates.h"
#include "game/transformer/mtp/ControllerStates.h"
#include "game/transformer/mtp/ControllerStats.h"
#include "game/transformer/mtp/GroundLayers.h"
#include "game/transformer/mtp/InputVariables.h"
#include "game/transformer/mtp/WeaponManager.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace MTP {

class AnimatorHook;
class ResourcesManager;

class StatesManager : public engine::Behaviour, public IKillable, public AimState {
  NAVAL_COMPONENT(StatesManager, engine::Behaviour)

 public:
  // Ground ray: from this far above the body's origin, this long, straight down.
  static constexpr float kGroundRayLift = 0.6f;
  static constexpr float kGroundRayLength = 0.7f;
  // Linear drag while standing still on the ground, per second.
  static constexpr float kStandingDrag = 4;
  // The aim point follows the crosshair out to this far, world units, when the view ray meets nothing.
  static constexpr float kAimReach = 100;
  // Stick deflection below which the robot counts as standing still.
  static constexpr float kMoveThreshold = 0.05f;
  // The layers its rays meet (GroundLayers.h).
  static constexpr engine::LayerMask kGroundLayers = MTP::kGroundLayers;

  float underWaterValue = 4;
  float aboveWaterValue = 5;
  engine::Ref<ResourcesManager> r_manager;
  ControllerStates states;
  ControllerStats stats;
  InputVariables inp;
  WeaponManager weaponManager;
  engine::Ref<AnimatorHook> animHook;
  engine::Ref<engine::GameObject> activeModel;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::Collider> controllerCollider;
  engine::Ref<engine::Animator> anim;
  CharStates curState = CharStates::normal;
  engine::LayerMask ignoreGroundCheckLayers;
  float delta = 0;
  float attackTimer = 0;
  std::vector<engine::Ref<engine::Rigidbody>> rag_rigids;
  std::vector<engine::Ref<engine::Collider>> rag_cols;
  bool debugAim = false;

  void Init();
  void Tick(float d);
  void FixedTick(float d);

  void EquipRuntimeWeapon(const std::shared_ptr<RunTimeWeapons>& rw);
  // Equip requests of the weapon buttons: refused while aiming or when that gun is already held.
  void SwitchTo(const std::shared_ptr<RunTimeWeapons>& rw);
  void Die() override;
  void Revive() override {}
  // What its AnimatorHook reads (AimState).
  engine::Animator* BodyAnimator() const override;
  float StepSeconds() const override { return delta; }
  bool IsAiming() const override { return states.isAiming; }
  engine::Vector3 AimPoint() const override { return inp.aimPosition; }
  void SetAimPoint(const engine::Vector3& point) override { inp.aimPosition = point; }
  void EnableRagdoll();
  void FootStep(const std::string& /*step*/) {}
  void HandleAttacking();

  // Part of the handler's set-up, exposed for the weapon switch.
  bool initialised() const { return initialised_; }
  // The sight is on an enemy the aim assist drew it to (LandAimAssist): the laser shows it.
  bool aimAssisted() const { return aimAssisted_; }

 private:
  void BuildModel();
  std::shared_ptr<RunTimeWeapons> MakeRuntimeWeapon(const std::string& id);
  void SetupRagdoll();
  bool GroundTest();
  void UpdateAimPoint();
  void RotationStep();
  void AnimationStep();
  void NormalMovement();
  void AimMovement();
  void SurfaceMovement();
  void WaterCheck();
  void DropWeapon();
  void HideLaser();

  bool initialised_ = false;
  bool aimSeen_ = false;
  bool aimAssisted_ = false;  // aimPosition came from the view's crosshair this tick (there is a camera)
};

}  // namespace MTP
