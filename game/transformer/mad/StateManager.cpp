/*
 * Senses the runner's surroundings, derives its state and feeds the animator. Init sets up the
 * layer masks, model, animator and body, and has to run before Tick. Tick searches for ground,
 * probes ahead, chooses the state and then handles air time, each step relying on the flags set
 * before it. In the hold state Tick refreshes only the momentum. OnAnimatorIK places the feet
 * separately, from the state Tick has left.
 */
#include "game/transformer/mad/StateManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/transformer/mad/Statics.h"

NAVAL_REFLECT_NAMED(MAD::StateManager, "MAD.StateManager", MAD_StateManager) {
  using S = MAD::StateManager;
  r.Field("modelPrefabs", &S::modelPrefabs)
      .Field("inGame", &S::inGame)
      .Field("isPlayer", &S::isPlayer)
      .Field("droundDistance", &S::droundDistance)
      .Field("groundOffset", &S::groundOffset)
      .Field("distanceTocheck", &S::distanceTocheck)
      .Field("walkSpeed", &S::walkSpeed)
      .Field("runSpeed", &S::runSpeed)
      .Field("jumpForce", &S::jumpForce)
      .Field("airTimeThreshhold", &S::airTimeThreshhold)
      .Field("gravityMultiplier", &S::gravityMultiplier)
      .Field("footOffset", &S::footOffset)
      .Field("useFootIk", &S::useFootIk)
      .Field("onLocomotion", &S::onLocomotion)
      .Field("ignoreLayers", &S::ignoreLayers);
}

namespace MAD {

namespace {
// The probes start at chest height, 0.75 above the body's origin, and fan out 0.3 to each side.
constexpr float kProbeHeight = 0.75f;
constexpr float kProbeSpread = 0.3f;
// Beyond this angle between facing and moving, what lies ahead is not in the way.
constexpr float kObstacleAngle = 30;
// The ground rays start 1 above the origin; the side rays are a fifth of a unit out.
constexpr float kGroundRayHeight = 1;
constexpr float kGroundRaySpread = 0.2f;
}  // namespace

void StateManager::Init() {
  // The layer's index becomes a bit position: index 8 gives the mask 256. Both layer names must
  // therefore exist in the project.
  obsticalLayer = engine::LayerMask(1u << engine::LayerMask::NameToLayer("Obstical"));
  climbLayer = engine::LayerMask(1u << engine::LayerMask::NameToLayer("Climber"));
  inGame = true;

  if (modelPrefabs) {
    engine::GameObject* model = engine::Instantiate(modelPrefabs.get(), transform());
    // Clears the template's own placement, so the model sits exactly on this object at scale 1.
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    model->transform()->SetLocalScale(engine::Vector3::one());
    activeModel = model;
  } else {
    engine::Log::Error("MAD.StateManager on '" + gameObject()->name + "': no modelPrefabs to build the character from");
  }

  anim = gameObject()->GetComponent<engine::Animator>();
  if (activeModel) {
    if (auto* modelAnimator = activeModel->GetComponent<engine::Animator>()) {
      // The avatar has to be taken over before the model's animator is destroyed. Afterwards only
      // the animator on this object is left to drive the model's bones.
      if (anim) anim->avatar = modelAnimator->avatar;
      engine::Destroy(modelAnimator);
    }
  }

  auto* body = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
  body->angularDrag = 999;
  body->drag = 4;
  // With X and Z frozen the body cannot tip over. Y is the only axis left, and the large angular
  // drag damps spin about it.
  body->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
  body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
  rBody = body;
  capCollider = gameObject()->GetComponent<engine::CapsuleCollider>();
  canJump = true;
}

void StateManager::Tick() {
  momentum = rBody ? rBody->velocity.magnitude() : 0.0f;
  if (curState == CharStates::hold) return;

  // ProbeAhead only ever sets this flag, so it has to be cleared here or one hit would block the
  // runner for good.
  obsticleForward = false;
  groundForward = false;
  // The search snaps the body to the ground, which would undo a jump just after take-off. While
  // jumping, onGround therefore keeps its last value.
  if (!jumping) onGround = OnGround();
  if (onGround) {
    engine::Transform* t = transform();
    engine::Vector3 origin = t->position() + engine::Vector3::up() * kProbeHeight;
    engine::Vector3 forward = t->forward();
    // The last length counts only when running: this probe reaches 0.4 walking and 0.9 running,
    // the next one 0.4 and 1.6.
    ProbeAhead(origin, forward, 0.4f, 0.5f, climbLayer);
    ProbeAhead(origin, forward, 0.4f, 1.2f, obsticalLayer);
    // Lets the runner leave a wall it still faces: moving 45 degrees off its facing clears the
    // flag, 20 degrees keeps it.
    if (obsticleForward && engine::Vector3::Angle(forward, moveDirection) > kObstacleAngle) obsticleForward = false;
  }

  bool hasInput = horizontal != 0 || vertical != 0;
  if (onGround)
    curState = hasInput ? CharStates::moving : CharStates::idle;
  else
    curState = CharStates::onAir;

  AirTimeStep();
}

// Something is ahead when any of the three rays meets it: a wall narrower than the body still
// stops the runner.
void StateManager::ProbeAhead(engine::Vector3 origin, engine::Vector3 forward, float distance, float extra,
                              engine::LayerMask mask) {
  if (run) distance += extra;
  engine::Vector3 side = transform()->right() * kProbeSpread;
  for (engine::Vector3 offset : {side * -1.0f, engine::Vector3::zero(), side}) {
    if (engine::Physics::Raycast(origin + offset, forward, distance, mask)) obsticleForward = true;
  }
}

bool StateManager::OnGround() {
  if (curState == CharStates::hold) return false;
  engine::Transform* t = transform();
  engine::Vector3 start = t->position() + engine::Vector3::up() * kGroundRayHeight;
  engine::Vector3 forward = engine::Vector3::forward() * kGroundRaySpread;
  engine::Vector3 right = engine::Vector3::right() * kGroundRaySpread;
  // The offsets follow the world axes, so the pattern does not turn with the body. The centre ray
  // goes first and the first hit wins, even if a later ray would meet higher ground.
  for (engine::Vector3 origin : {start, start + forward, start - forward, start + right, start - right}) {
    engine::RaycastHit hit;
    // The length counts from the raised start, not from the body's origin: 1.3 would reach 0.3
    // below the origin.
    if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, droundDistance, ignoreLayers)) continue;
    engine::Vector3 p = t->position();
    // Only the height changes: ground at 2.0 with a groundOffset of 0.1 puts the origin at 2.1.
    p.y = hit.point.y + groundOffset;
    t->SetPosition(p);
    return true;
  }
  return false;
}

void StateManager::AirTimeStep() {
  if (!jumping && anim) anim->SetBool(Statics::onAir, !onGround);
  if (onGround) {
    // True only on the first grounded tick after one in the air. prevGround starts out false, so
    // the first grounded tick of all also passes here, with an airTime of 0.
    if (!prevGround) {
      if (anim) anim->SetFloat(Statics::airTime, 0);
      bool hasInput = horizontal != 0 || vertical != 0;
      if (anim) {
        // With the threshold at 0.8, a 3 s fall gives 3, and a 1 s fall gives 0 with move input or
        // 1 without. A 0.5 s fall matches no case and keeps the 1 set while in the air.
        if (airTime >= kHardLandingTime)
          anim->SetInteger(Statics::jumpType, 3);
        else if (airTime == airTimeThreshhold)
          anim->SetInteger(Statics::jumpType, 2);
        else if (airTime > airTimeThreshhold)
          anim->SetInteger(Statics::jumpType, hasInput ? 0 : 1);
      }
      // Cleared only after the landing choice above has read it.
      airTime = 0;
    }
  } else {
    if (anim) anim->SetInteger(Statics::jumpType, 1);
    if (rBody) rBody->AddForce(engine::Vector3::down() * gravityMultiplier);
    // The rise of a jump from the ground is not counted, because onGround stays true until jumping
    // ends.
    airTime += engine::Time::deltaTime();
    if (anim) anim->SetFloat(Statics::airTime, airTime);
  }
  prevGround = onGround;
}

void StateManager::OnAnimatorIK(int /*layer*/) {
  // The check on anim also covers PlaceFoot, which uses it unchecked.
  if (!useFootIk || curState != CharStates::idle || !onLocomotion || !anim) return;
  for (auto goal : {engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot}) {
    anim->SetIKPositionWeight(goal, 1);
    anim->SetIKRotationWeight(goal, 1);
  }
  PlaceFoot(engine::HumanBodyBones::LeftFoot, engine::AvatarIKGoal::LeftFoot);
  PlaceFoot(engine::HumanBodyBones::RightFoot, engine::AvatarIKGoal::RightFoot);
}

void StateManager::PlaceFoot(engine::HumanBodyBones bone, engine::AvatarIKGoal goal) {
  engine::Transform* foot = anim->GetBoneTransform(bone);
  if (!foot) return;
  engine::RaycastHit hit;
  // Starting 0.2 above the foot finds ground the foot has sunk into by less than that. The ray
  // ends 0.8 below the foot.
  if (engine::Physics::Raycast(foot->position() + engine::Vector3::up() * 0.2f, engine::Vector3::down(), hit, 1,
                               engine::Physics::AllLayers)) {
    anim->SetIKPosition(goal, {hit.point.x, hit.point.y + footOffset, hit.point.z});
    engine::Transform* t = transform();
    // Tilts the body's rotation by the turn from its up axis to the ground normal. On level ground
    // under an upright body that turn is nothing, so the foot simply faces as the body does.
    anim->SetIKRotation(goal, engine::Quaternion::FromToRotation(t->up(), hit.normal) * t->rotation());
  } else {
    // With no ground in reach the goal is the foot's own position, so the leg is not pulled
    // anywhere.
    anim->SetIKPosition(goal, foot->position());
    anim->SetIKRotation(goal, engine::Quaternion::identity());
  }
}

engine::Routine StateManager::BackToIdle() {
  co_await engine::WaitForSeconds(1);
  // Set whatever the state is by then. Tick never leaves hold by itself, so this also ends a hold.
  curState = CharStates::idle;
}

}  // namespace MAD
