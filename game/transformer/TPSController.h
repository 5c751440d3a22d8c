#pragma once
// A walking form's controller on land: reads the move axes, finds the ground under the feet, pushes
// the rigid body in camera-relative directions, turns the body, feeds the animator and switches
// between a normal and an aiming speed profile together with the camera framing. Sits on the
// form's model under the player's Character (which owns the crosshair, the aiming flag, the attack
// permission and the Health). TPSController::TPS() is the last one created.
//
// Scene keys (defaults in brackets): groundOffset (height of the origin above the ground point),
// groundCheckDistance [1] (length of the ground ray), charStates (the speed profiles; none: one
// "Normal" profile of 9, 10, 5 is made).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/naval/IKillable.h"
#include "game/transformer/CharStates.h"

namespace engine {
class Animator;
class Camera;
class Rigidbody;
class TouchPad;
}  // namespace engine
class Character;

class TPSController : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(TPSController, engine::Behaviour)

 public:
  enum class State : int { idle = 0, moving = 1 };

  // Grounded drag, per second; it bounds the speed the per-step pushes build up.
  static constexpr float kGroundDrag = 10;
  // Extra fall speed taken off once per rendered frame while airborne, units/s.
  static constexpr float kAirPull = 0.3f;

  float moveSpeed = 0, turnSpeed = 0;
  float groundOffset = 0;
  float groundCheckDistance = 1;
  std::vector<CharStates> charStates;
  std::string activeStateID;
  float horizontal = 0, vertical = 0;
  bool aiming = false;
  engine::Vector3 moveVector;
  engine::Ref<engine::Rigidbody> playerRigidbody;
  engine::Ref<Character> playerHolder;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::TouchPad> touchPad;
  CharStates currentState;
  bool grounded = false;
  State playerState = State::idle;

  static TPSController* TPS();

  void DefualtState();
  // The first profile with that id, or an empty one that belongs to no list.
  CharStates GetSate(const std::string& id) const;
  void ChangeState(const std::string& id);
  void Aim();
  void HandleAiming();
  void Die() override;
  void Revive() override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ShowCrosshair(bool shown);
  static engine::PerWorld<engine::Ref<TPSController>> tps;
};
