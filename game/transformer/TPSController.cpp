/*
 * Drives a walking form in two stages. Update reads the move axes, casts a ray for the ground,
 * snaps the form to it and sets the flags. FixedUpdate then uses those stored results to push the
 * rigid body relative to the camera, turn the form and feed the animator. Speeds come from
 * currentState, a copy of one of the charStates profiles, which Aim switches together with the
 * camera framing. The Character above holds the lasting aim toggle and learns from here whether it
 * may attack.
 */
#include "game/transformer/TPSController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchPad.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"

void CharStates::Reflect(engine::Reflector<CharStates>& r) {
  r.Field("stateId", &CharStates::stateId)
      .Field("moveSpeed", &CharStates::moveSpeed)
      .Field("turnSpeed", &CharStates::turnSpeed)
      .Field("jumpPower", &CharStates::jumpPower);
}

NAVAL_REFLECT(TPSController) {
  r.Field("groundOffset", &TPSController::groundOffset)
      .Field("groundCheckDistance", &TPSController::groundCheckDistance)
      .Field("charStates", &TPSController::charStates);
  r.Method("Aim", &TPSController::Aim).Method("HandleAiming", &TPSController::HandleAiming);
}

using engine::Quaternion;
using engine::Vector3;

engine::PerWorld<engine::Ref<TPSController>> TPSController::tps;

// The reference is kept per world, so the current world is checked first and the result is null
// without one.
TPSController* TPSController::TPS() { return engine::World::HasCurrent() ? tps.get().get() : nullptr; }

void TPSController::Awake() {
  tps = engine::Ref<TPSController>(this);
  anim = GetComponent<engine::Animator>();
  playerRigidbody = GetComponent<engine::Rigidbody>();
  playerHolder = GetComponentInParent<Character>(true);
  touchPad = engine::FindObjectOfType<engine::TouchPad>();
  cam = engine::Camera::main();
}

void TPSController::OnEnable() {
  // A form switched on again takes the crosshair from the Character's flag, not from its own.
  if (const Character* holder = playerHolder.get()) ShowCrosshair(holder->aiming);
}

void TPSController::Start() { DefualtState(); }

void TPSController::DefualtState() {
  // An empty list gets a single "Normal" profile, so front() below is valid. The first profile is
  // the starting one, whatever its id.
  if (charStates.empty()) {
    CharStates normal;
    normal.stateId = "Normal";
    normal.moveSpeed = 9;
    normal.turnSpeed = 10;
    normal.jumpPower = 5;
    charStates.push_back(normal);
  }
  currentState = charStates.front();
  activeStateID = currentState.stateId;
}

CharStates TPSController::GetSate(const std::string& id) const {
  for (const CharStates& s : charStates)
    if (s.stateId == id) return s;
  return CharStates{};
}

// An id that is not in the list leaves the current profile in place. With just the built-in
// "Normal" profile, a request for "Aiming" therefore changes no speeds.
void TPSController::ChangeState(const std::string& id) {
  for (const CharStates& s : charStates)
    if (s.stateId == id) {
      currentState = s;
      activeStateID = s.stateId;
      return;
    }
}

void TPSController::Aim() {
  // The toggle flips the Character's flag and copies it here, because Update overwrites the local
  // aiming on the next frame. HandleAiming must run after the copy, as it picks the profile and
  // framing from the local value.
  if (Character* holder = playerHolder.get()) {
    holder->aiming = !holder->aiming;
    aiming = holder->aiming;
  } else {
    aiming = !aiming;
  }
  ShowCrosshair(aiming);
  HandleAiming();
}

void TPSController::HandleAiming() {
  CameraManager* camera = CameraManager::singelton();
  if (aiming) {
    if (camera) camera->ChangeState("CharacterAiming");
    ChangeState("Aiming");
  } else {
    if (camera) camera->ChangeState("CharacterNormal");
    ChangeState("Normal");
  }
}

void TPSController::Die() {
  engine::Log::Trace(engine::LogLevel::Error, "Trying to call Die - TPS");
  AllRef* refs = AllRef::instance();
  const auto* hub = refs ? dynamic_cast<const Character*>(refs->charactermanager.get()) : nullptr;
  // The death animation plays only while the Character hub reports "Humanoid" as its current
  // controller; a missing hub also ends the call here.
  if (!hub || hub->currenctControllerType != "Humanoid") return;
  engine::Log::Info("Die has run - TPS");
  if (engine::Animator* a = anim.get()) a->CrossFade("Death", 0);
}

void TPSController::Revive() {
  if (engine::Animator* a = anim.get()) a->CrossFade("Locomotion", 0);
  Character* holder = playerHolder.get();
  // Health is refilled and the dead flag cleared only when the form has a Character with a Health;
  // the animation returns to Locomotion either way.
  if (Health* health = holder ? holder->myHealth.get() : nullptr) {
    health->SetCurrentHealth(health->StartingHealth());
    health->SetIsDead(false);
  }
}

void TPSController::ShowCrosshair(bool shown) {
  if (Character* holder = playerHolder.get()) holder->ShowCrosshair(shown);
}

void TPSController::Update() {
  horizontal = engine::Input::GetAxis("Horizontal");
  vertical = engine::Input::GetAxis("Vertical");
  // Set every frame whatever Aim() chose: the body always faces where the camera looks, and the
  // toggle only changes the profile and the framing.
  aiming = true;
  playerState = horizontal != 0 || vertical != 0 ? State::moving : State::idle;

  // Cleared on each frame and set again only by a hit, so walking off an edge makes the form
  // airborne on that frame.
  grounded = false;
  engine::Rigidbody* body = playerRigidbody.get();
  engine::RaycastHit hit;
  // The ray starts one unit above the origin, so a groundCheckDistance of 1 reaches exactly down
  // to the origin and 1.2 reaches 0.2 below it.
  const Vector3 origin = transform()->position() + Vector3::up();
  if (engine::Physics::Raycast(origin, Vector3::down(), hit, groundCheckDistance, engine::Physics::AllLayers)) {
    grounded = true;
    Vector3 p = transform()->position();
    // Sets the height outright: ground at 3.0 with a groundOffset of 0.1 puts the origin at 3.1.
    p.y = hit.point.y + groundOffset;
    transform()->SetPosition(p);
  }
  // Drag is lifted in the air so it does not slow the fall.
  if (body) body->SetDrag(grounded ? kGroundDrag : 0);
  if (engine::Animator* a = anim.get()) a->SetBool("onGround", grounded);
  Character* holder = playerHolder.get();
  if (holder) holder->canAttack = grounded;
  // Once per rendered frame on top of gravity, so it grows with the frame rate.
  if (!grounded && body) body->SetVelocity(body->velocity() - engine::Vector3(0, kAirPull, 0));

  ShowCrosshair(aiming);
  if (engine::TouchPad* pad = touchPad.get()) {
    pad->Xsensitivity = 1;
    pad->Ysensitivity = 1;
  }
}

void TPSController::FixedUpdate() {
  // In the air there is no push and no turn, and the animator's movement values keep their last
  // targets.
  if (!grounded) return;
  // Copied on each grounded step, so a profile change takes effect on the next one, and values
  // written to these two members from elsewhere are replaced.
  moveSpeed = currentState.moveSpeed;
  turnSpeed = currentState.turnSpeed;
  const float dt = engine::Time::deltaTime();
  engine::Camera* view = cam.get() ? cam.get() : engine::Camera::main();
  if (!view) return;
  Vector3 f = view->transform()->forward();
  f.y = 0;  // flattened, not renormalised
  const Vector3 r = view->transform()->right();
  // The forward part shrinks as the camera pitches. Looking 60 degrees down, f has length 0.5, so
  // full right plus full forward heads about 63 degrees to the side instead of 45.
  moveVector = r * horizontal + f * vertical;
  engine::Rigidbody* body = playerRigidbody.get();
  // The direction is normalised, so a half-pressed stick pushes as hard as a full one. The length
  // test skips the push when there is no input.
  if (body && moveVector.magnitude() > 1e-6f)
    body->AddForce(moveVector.normalized() * moveSpeed, engine::ForceMode::VelocityChange);

  float forward = 0, turn = 0;
  const Vector3 flatLook(f.x, 0, f.z);
  if (aiming) {
    // Seen from the body, moving to its right gives turn 1 and forward 0, and backing away gives
    // forward -1, which lets the animator tell strafing from walking.
    const Vector3 local = transform()->InverseTransformDirection(moveVector).normalized();
    // With turnSpeed 10 and a step of 0.02 the form covers a fifth of the remaining angle. A
    // camera looking straight down leaves no flat direction, and the form then keeps its heading.
    if (flatLook.magnitude() > 1e-6f)
      transform()->SetRotation(
          Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(flatLook), turnSpeed * dt));
    forward = local.z;
    turn = local.x;
  } else {
    const Vector3 flatMove(moveVector.x, 0, moveVector.z);
    // Without aiming the form turns toward where it travels, and keeps its last heading when the
    // input stops.
    if (playerState == State::moving && flatMove.magnitude() > 1e-6f)
      transform()->SetRotation(
          Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(flatMove), turnSpeed * dt));
    forward = moveVector.normalized().magnitude();
  }
  if (engine::Animator* a = anim.get()) {
    a->SetBool("aiming", aiming);
    a->SetFloat("forward", forward, 0.2f, dt);
    a->SetFloat("turn", turn, 0.2f, dt);
  }
}
