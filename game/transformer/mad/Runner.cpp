/*
 * Turns the move axes into orders for the state manager and velocity for the rigid body. Start
 * finds the manager and camera and calls Init. Each Update fills the input fields, ends a finished
 * jump, then calls Tick and Move in that order, because Move reads the ground and obstacle flags
 * that Tick refreshes.
 */
#include "game/transformer/mad/Runner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/transformer/mad/StateManager.h"
#include "game/transformer/mad/Statics.h"

NAVAL_REFLECT_NAMED(MAD::Runner, "MAD.Runner", MAD_Runner) {
  r.Field("states", &MAD::Runner::states).Field("camera", &MAD::Runner::camera).Field("turnRate", &MAD::Runner::turnRate);
}

namespace MAD {

namespace {
// Stick deflection past which the runner runs instead of walking.
constexpr float kRunInput = 0.9f;
}  // namespace

void Runner::Start() {
  if (!states) states = gameObject()->GetComponent<StateManager>();
  if (!camera) {
    if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
  }
  if (states) states->Init();
}

void Runner::Update() {
  if (!states) return;
  StateManager& s = *states;
  s.horizontal = engine::Input::GetAxis(Statics::Horizontal);
  s.vertical = engine::Input::GetAxis(Statics::Vertical);

  engine::Vector3 forward = camera ? camera->forward() : engine::Vector3::forward();
  engine::Vector3 right = camera ? camera->right() : engine::Vector3::right();
  // Without the height part, a camera looking down does not shorten or tilt the move.
  forward.y = 0;
  right.y = 0;
  engine::Vector3 direction = forward.normalized() * s.vertical + right.normalized() * s.horizontal;
  // Both axes at full deflection give a length of about 1.41, which is capped at 1. A length of
  // 0.5 walks, 0.95 runs.
  float amount = std::min(1.0f, direction.magnitude());
  s.moveDirection = direction.normalized();
  s.run = s.autoRun || amount >= kRunInput;
  s.walk = amount > 0 && !s.run;
  s.jumpInput = engine::Input::GetButtonDown(Statics::Jump);
  s.attackInput = engine::Input::GetButton(Statics::attackInput);

  // A jump lasts until the body starts falling back; the core keeps its last ground state meanwhile.
  if (s.jumping && s.rBody && s.rBody->velocity().y <= 0) s.jumping = false;

  s.Tick();
  Move(s);
}

void Runner::Move(StateManager& s) {
  if (!s.rBody || s.curState == StateManager::CharStates::hold) return;
  engine::Rigidbody& body = *s.rBody;
  // While onGround is false the velocity is left alone, but the turn further down still applies.
  if (s.onGround) {
    float speed = s.obsticleForward ? 0.0f : (s.run ? s.runSpeed : (s.walk ? s.walkSpeed : 0.0f));
    engine::Vector3 v = s.moveDirection * speed;
    // Keeps the vertical speed, so walking does not cancel a fall.
    v.y = body.velocity().y;
    body.SetVelocity(v);
    if (s.jumpInput && s.canJump) {
      // Replaces the vertical speed rather than adding to it: a jumpForce of 15 gives 7.5 upward.
      body.SetVelocity({body.velocity().x, s.jumpForce * 0.5f, body.velocity().z});
      s.jumping = true;
    }
  }
  if (s.moveDirection.magnitude() > 0) {
    engine::Transform* t = transform();
    // At 0.02 s and a rate of 10, each frame closes 0.2 of the remaining angle. The clamp stops a
    // long frame from overshooting.
    float blend = std::clamp(engine::Time::deltaTime() * turnRate, 0.0f, 1.0f);
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(s.moveDirection), blend));
  }
}

}  // namespace MAD
