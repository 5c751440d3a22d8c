/*
 * Runs a walking robot from set-up to death as a small state machine over curState, with one entry
 * per frame (Tick) and one per physics step (FixedTick). Init must come first: it builds the body,
 * the guns and the ragdoll lists that the ticks use. Each frame works out a world aim point, turns
 * the body, feeds the animator and fires the gun, while each physics step checks the ground and
 * sets velocity. The steps hand results on through shared members: states, inp, delta and
 * weaponManager.curWeapon. WaterCheck moves the robot between walking and swimming by height, and
 * Die sets states.isDead, which stops both ticks and leaves the body to the ragdoll.
 */
#include "game/transformer/mtp/StatesManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelReports.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/LandAimAssist.h"
#include "game/transformer/mtp/AnimatorHook.h"
#include "game/transformer/mtp/ResourcesManager.h"
#include "game/transformer/mtp/RunTimeReferences.h"
#include "game/transformer/mtp/Weapon.h"
#include "game/transformer/mtp/WeaponHook.h"

void MTP::ControllerStates::Reflect(engine::Reflector<ControllerStates>& r) {
  r.Field("onGround", &ControllerStates::onGround)
      .Field("isShooting", &ControllerStates::isShooting)
      .Field("isAiming", &ControllerStates::isAiming)
      .Field("isCrouching", &ControllerStates::isCrouching)
      .Field("isRunning", &ControllerStates::isRunning)
      .Field("isDead", &ControllerStates::isDead)
      .Field("isOnWater", &ControllerStates::isOnWater)
      .Field("isUnderwater", &ControllerStates::isUnderwater);
}

void MTP::InputVariables::Reflect(engine::Reflector<InputVariables>& r) {
  r.Field("horizontal", &InputVariables::horizontal)
      .Field("vertical", &InputVariables::vertical)
      .Field("moveAmount", &InputVariables::moveAmount)
      .Field("moveDirection", &InputVariables::moveDirection)
      .Field("rotateDirection", &InputVariables::rotateDirection)
      .Field("aimPosition", &InputVariables::aimPosition);
}

void ControllerStats::Reflect(engine::Reflector<ControllerStats>& r) {
  r.Field("moveSpeed", &ControllerStats::moveSpeed)
      .Field("runSpeed", &ControllerStats::runSpeed)
      .Field("aimSpeed", &ControllerStats::aimSpeed)
      .Field("crouchSpeed", &ControllerStats::crouchSpeed)
      .Field("rotateSpeed", &ControllerStats::rotateSpeed);
}

// The two ids are all that is listed here; the gun records are made from them in Init, so changing
// an id afterwards does not change the gun carried.
void MTP::WeaponManager::Reflect(engine::Reflector<WeaponManager>& r) {
  r.Field("mainWeaponId", &WeaponManager::mainWeaponId).Field("secondaryWeaponID", &WeaponManager::secondaryWeaponID);
}

// The strings are the keys under which the values are found by name, so renaming one breaks the
// scenes that set it. The movement values in inp are not listed, being worked out while the robot
// runs.
NAVAL_REFLECT_NAMED(MTP::StatesManager, "MTP.StatesManager", MTP_StatesManager) {
  r.Field("underWaterValue", &MTP::StatesManager::underWaterValue)
      .Field("aboveWaterValue", &MTP::StatesManager::aboveWaterValue)
      .Field("r_manager", &MTP::StatesManager::r_manager)
      .Field("states", &MTP::StatesManager::states)
      .Field("stats", &MTP::StatesManager::stats)
      .Field("weaponManager", &MTP::StatesManager::weaponManager)
      .Field("activeModel", &MTP::StatesManager::activeModel)
      .Field("debugAim", &MTP::StatesManager::debugAim);
  // Makes the ragdoll switch callable by name as well as from Die.
  r.Method("EnableRagdoll", &MTP::StatesManager::EnableRagdoll);
}

namespace MTP {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The transformer hub through the level's reference record.
const Character* HubCharacter() {
  // Null when the level has no reference record or its manager is not a Character. Both callers
  // cope: aiming falls back to the view's centre, and Die does nothing.
  AllRef* refs = AllRef::instance();
  return refs ? dynamic_cast<const Character*>(refs->charactermanager.get()) : nullptr;
}

// With no hub at all the answer is false, so Die then returns before it changes anything.
bool HubIsHumanoid() {
  const Character* hub = HubCharacter();
  return hub && hub->currenctControllerType == "Humanoid";
}

}  // namespace

// ---- set-up ----

void StatesManager::Init() {
  // Despite the member's name, this mask holds the layers the ground ray does hit, not the ones it
  // skips.
  ignoreGroundCheckLayers = kGroundLayers;
  // The order matters from here on. The model gives the animator its bones, which the guns need to
  // find the right hand; the catalogue must have mapped its ids before a gun is asked for; and the
  // ragdoll lists are gathered from the live model, not from its template.
  BuildModel();
  if (AnimatorHook* hook = animHook.get()) hook->Init(this);
  if (ResourcesManager* catalogue = r_manager.get()) catalogue->Init();
  else engine::Log::Error("MTP.StatesManager '" + gameObject()->name + "': no weapon catalogue (r_manager)");

  // A missing catalogue or an unknown id gives a null record, which is kept as it is. Equipping
  // null does nothing, so the robot can still walk, without a gun.
  weaponManager.mainWeapon = MakeRuntimeWeapon(weaponManager.mainWeaponId);
  weaponManager.secondaryWeapon = MakeRuntimeWeapon(weaponManager.secondaryWeaponID);
  EquipRuntimeWeapon(weaponManager.mainWeapon);
  SetupRagdoll();
  initialised_ = true;
}

void StatesManager::BuildModel() {
  if (const engine::GameObject* prefab = activeModel.get()) {
    engine::GameObject* model = engine::Instantiate(prefab, Vector3::zero(), Quaternion::identity());
    model->transform()->SetParent(transform(), false);
    model->transform()->SetLocalPosition(Vector3::zero());
    model->transform()->SetLocalRotation(Quaternion::identity());
    // From here activeModel means the live copy under this object and no longer the template.
    // SetupRagdoll relies on this and refuses to touch a template.
    activeModel = model;
  } else {
    engine::Log::Error("MTP.StatesManager '" + gameObject()->name + "': no model template (activeModel)");
  }

  anim = GetComponent<engine::Animator>();
  if (!anim) anim = gameObject()->AddComponent<engine::Animator>();
  if (engine::GameObject* model = activeModel.get())
    if (engine::Animator* modelAnim = model->GetComponent<engine::Animator>()) {
      // The root's animator takes over the model's avatar and the model's own animator goes, so
      // that two animators do not drive the same bones. Rebind has to follow, once the model is
      // parented and the avatar is set.
      anim->avatar = modelAnim->avatar;
      engine::Destroy(modelAnim);
    }
  anim->Rebind();
  animHook = gameObject()->AddComponent<AnimatorHook>();

  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
  body->SetDrag(4);
  // Physics must not spin the body: its rotation is frozen, and RotationStep turns it through the
  // transform instead.
  body->SetAngularDrag(999);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  rigid = body;
  // May be null, as no collider is added here. The ragdoll code compares against it to leave the
  // root's own collider alone.
  controllerCollider = GetComponent<engine::Collider>();
}

std::shared_ptr<RunTimeWeapons> StatesManager::MakeRuntimeWeapon(const std::string& id) {
  ResourcesManager* catalogue = r_manager.get();
  Weapon* w = catalogue ? catalogue->GetWeapon(id) : nullptr;
  if (!w) {
    engine::Log::Error("MTP.StatesManager '" + gameObject()->name + "': no weapon '" + id + "' in the catalogue");
    return nullptr;
  }
  // With a shared list the record is made and kept there. Without one, an equal record is filled
  // in here from the weapon data, and this robot is its holder.
  RunTimeReferences* made = catalogue->runTime.get();
  std::shared_ptr<RunTimeWeapons> rw;
  if (made) {
    rw = made->WeaponToRunTimeWeapons(w);
  } else {
    rw = std::make_shared<RunTimeWeapons>();
    rw->weaponActual = w;
    rw->curAmmo = w->magazineAmmo;
    rw->curCarrying = w->maxAmmo;
  }
  const engine::GameObject* gunPrefab = w->gunPrefab.get();
  // A weapon without a gun model still gives a valid record with its rounds, but with no hook, so
  // HandleAttacking returns early for it.
  if (!gunPrefab) return rw;
  engine::GameObject* gun = engine::Instantiate(gunPrefab);
  rw->modelInstance = gun;
  rw->wHook = gun->GetComponent<WeaponHook>();
  // Both guns start hidden; EquipRuntimeWeapon shows the one in use.
  gun->SetActive(false);

  // The holder sits between hand and gun so that scale and base direction are settled once. A hand
  // with a world scale of 2 gets a holder of scale 0.5, which leaves the gun at 1. The x scale
  // stands for all three axes, so the hand is taken to be evenly scaled.
  engine::GameObject* holder = engine::GameObject::Create("Weapon Holder");
  engine::Transform* hand = anim ? anim->GetBoneTransform(engine::HumanBodyBones::RightHand) : nullptr;
  holder->transform()->SetParent(hand ? hand : transform(), false);
  holder->transform()->SetLocalPosition(Vector3::zero());
  // The model wearing the hand may be scaled to the robot's height; the gun keeps its own size.
  if (hand && hand->lossyScale().x > 1e-4f) holder->transform()->SetLocalScale(Vector3::one() / hand->lossyScale().x);
  const Vector3 along = hand ? hand->right() : transform()->forward();
  // This is a world rotation: the holder's forward is laid along the hand's right axis, or along
  // the robot's forward if there is no hand bone. startRot_atHand is then measured from that
  // direction.
  holder->transform()->SetRotation(Quaternion::LookRotation(along));
  gun->transform()->SetParent(holder->transform(), false);
  gun->transform()->SetLocalPosition(Vector3::zero());
  gun->transform()->SetLocalEulerAngles(w->startRot_atHand);
  return rw;
}

void StatesManager::SetupRagdoll() {
  rag_rigids.clear();
  rag_cols.clear();
  engine::GameObject* model = activeModel.get();
  if (!model || model->isTemplate()) return;
  for (engine::Rigidbody* b : model->GetComponentsInChildren<engine::Rigidbody>(true)) rag_rigids.emplace_back(b);
  for (engine::Collider* c : model->GetComponentsInChildren<engine::Collider>(true)) rag_cols.emplace_back(c);
  // Bodies and colliders pair up by their order in the model.
  for (size_t i = 0; i < rag_rigids.size(); ++i) {
    engine::Rigidbody* b = rag_rigids[i].get();
    if (!b || b == rigid.get()) continue;
    // Kinematic bodies follow the animated bones and trigger colliders push nothing, so the limbs
    // cannot disturb the root body while the robot lives. EnableRagdoll undoes both.
    b->SetIsKinematic(true);
    if (i < rag_cols.size())
      if (engine::Collider* c = rag_cols[i].get()) c->SetIsTrigger(true);
  }
}

// ---- ticks ----

engine::Animator* StatesManager::BodyAnimator() const { return anim.get(); }

void StatesManager::Tick(float d) {
  if (states.isDead) return;
  // The steps below, and the animation hook through StepSeconds, read this member, so it holds
  // whichever of the frame or physics step lengths ran last.
  delta = d;
  switch (curState) {
    case CharStates::swimming:
      // No weapon use while swimming: the laser goes out with the gun's last shot.
      HideLaser();
      UpdateAimPoint();
      AnimationStep();
      break;
    case CharStates::normal:
      if (debugAim) states.isAiming = true;
      states.onGround = GroundTest();
      // The aim point comes before the attack, so that the laser and the shot use this frame's
      // crosshair. WaterCheck goes last: a robot that sinks on this frame still finishes it as a
      // walker and swims from the next tick.
      UpdateAimPoint();
      RotationStep();
      AnimationStep();
      HandleAttacking();
      WaterCheck();
      break;
    default:
      break;
  }
}

void StatesManager::FixedTick(float d) {
  if (states.isDead) return;
  delta = d;
  switch (curState) {
    case CharStates::normal:
      states.onGround = GroundTest();
      if (states.isAiming) AimMovement();
      else NormalMovement();
      break;
    case CharStates::swimming:
      states.onGround = GroundTest();
      // Checked before moving, so a robot that has just risen to underWaterValue or higher is back
      // to normal and is not pushed as a swimmer in this step.
      WaterCheck();
      if (states.isOnWater) {
        SurfaceMovement();
        RotationStep();
      }
      break;
    default:
      break;
  }
}

bool StatesManager::GroundTest() {
  const Vector3 origin = transform()->position() + Vector3::up() * kGroundRayLift;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, Vector3::down(), hit, kGroundRayLength, ignoreGroundCheckLayers)) return false;
  transform()->SetPosition(hit.point);
  return true;
}

void StatesManager::UpdateAimPoint() {
  // The arms aim where the crosshair points (the view's centre unless the auto-aim moved it onto
  // a target), not at the point in front of the spot where the robot first stood.
  engine::Camera* view = engine::Camera::main();
  // Without a camera the last aimPosition is kept, and this flag makes HandleAttacking use the
  // barrel's direction instead of that old point.
  aimSeen_ = view != nullptr;
  aimAssisted_ = false;
  if (!view) return;
  // Starts from the middle of the view, (960, 540) for 1920 by 1080, and gives way to the
  // crosshair's centre when the crosshair is showing.
  engine::Vector2 screen(view->pixelWidth() * 0.5f, view->pixelHeight() * 0.5f);
  if (const Character* hub = HubCharacter())
    if (const engine::RectTransform* cross = hub->crossHiar.get(); cross && cross->gameObject()->activeInHierarchy())
      screen = cross->ScreenRect().center();
  const engine::Ray ray = view->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
  // Past the robot itself: what lies between the camera and the robot is not the target.
  const float behind = Vector3::Dot(transform()->position() - ray.origin, ray.direction);
  // The far point stands if no hit below is accepted, so there is always something to aim at.
  Vector3 point = ray.GetPoint(kAimReach);
  // The loop stops at the first hit it accepts, so it relies on the hits coming nearest first.
  // With the robot 4 units along the ray, a wall at 3 is passed over and one at 12 is taken.
  // Triggers and the robot's own parts are passed over too.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kAimReach, kGroundLayers)) {
    if (hit.distance <= behind || !hit.collider) continue;
    if (hit.collider->isTrigger() || hit.collider->GetComponentInParent<StatesManager>(true) == this) continue;
    point = hit.point;
    break;
  }
  // At the easier difficulties the sight is drawn onto an enemy close to the crosshair.
  if (const WeaponHook* gun = weaponManager.curWeapon ? weaponManager.curWeapon->wHook.get() : nullptr; gun && states.isAiming) {
    const Vector3 muzzle = gun->laserPoint ? gun->laserPoint->position() : gun->transform()->position();
    if (auto onto = LandAimAssist::Snap(ray, muzzle, WeaponHook::kRange, LandAimAssist::ConeDegrees(), gameObject())) {
      point = *onto;
      aimAssisted_ = true;
    }
  }
  inp.aimPosition = point;
}

void StatesManager::RotationStep() {
  // Without aiming the body faces where it walks. While aiming, rotateDirection is left as it was
  // set from outside, so the robot can step sideways without turning.
  if (!states.isAiming) inp.rotateDirection = inp.moveDirection;
  Vector3 target(inp.rotateDirection.x, 0, inp.rotateDirection.z);
  // With no direction given the robot holds its heading, since a zero vector has no rotation to
  // look along.
  if (target.magnitude() < 1e-6f) target = transform()->forward();
  if (target.magnitude() < 1e-6f) return;
  // Turns by a share of the angle that remains, so the turn slows as it closes in. With
  // rotateSpeed 8 and a step of 0.02 the share is 0.16: of 90 degrees left, it turns 14.4.
  transform()->SetRotation(
      Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(target), stats.rotateSpeed * delta));
}

void StatesManager::AnimationStep() {
  engine::Animator* a = anim.get();
  if (!a) return;
  a->SetFloat("moveAmount", inp.moveAmount);
  // An aiming robot can move in any direction relative to its facing, so both stick axes are
  // passed on. Otherwise it turns into its movement, and all motion counts as forward: a full push
  // to the side gives vertical 1 and horizontal 0, not the reverse.
  if (states.isAiming) {
    a->SetFloat("horizontal", inp.horizontal, 0.15f, delta);
    a->SetFloat("vertical", inp.vertical, 0.15f, delta);
  } else {
    a->SetFloat("vertical", inp.moveAmount, 0.15f, delta);
    a->SetFloat("horizontal", 0, 0.15f, delta);
  }
}

void StatesManager::NormalMovement() {
  engine::Rigidbody* body = rigid.get();
  if (!body) return;
  if (inp.moveAmount <= kMoveThreshold && states.onGround) body->SetDrag(kStandingDrag);
  // In the air the velocity is left alone, so the robot keeps falling. On the ground it is
  // replaced whole, and since moveDirection is flat this also clears vertical speed.
  if (!states.onGround) return;
  float speed = stats.moveSpeed;
  // Crouching wins over running. The stick then scales the speed: runSpeed 6 at half deflection
  // gives 3.
  if (states.isAiming || states.isCrouching) speed = stats.aimSpeed;
  else if (states.isRunning) speed = stats.runSpeed;
  body->SetVelocity(inp.moveDirection * (speed * inp.moveAmount));
}

void StatesManager::AimMovement() {
  engine::Rigidbody* body = rigid.get();
  if (!body) return;
  // Drag is dropped while moving or falling so that it does not eat into the speed, and comes back
  // to hold a standing robot in place.
  body->SetDrag(inp.moveAmount > kMoveThreshold || !states.onGround ? 0 : kStandingDrag);
  // A light push moves at full aiming speed: the stick only picks the direction.
  if (states.onGround) body->SetVelocity(inp.moveDirection * stats.aimSpeed);
}

void StatesManager::SurfaceMovement() {
  engine::Rigidbody* body = rigid.get();
  Vector3 p = transform()->position();
  // Closes a share of the gap to the floating height in each step: from 3 towards 5 with a step of
  // 0.02 it rises to 3.04. The clamp keeps a step longer than a second from overshooting.
  p.y = engine::Mathf::Lerp(p.y, aboveWaterValue, engine::Mathf::Clamp01(delta));
  transform()->SetPosition(p);
  if (!body) return;
  body->SetDrag(inp.moveAmount > kMoveThreshold ? 0 : kStandingDrag);
  body->SetVelocity(inp.moveDirection * (stats.moveSpeed * inp.moveAmount));
}

void StatesManager::WaterCheck() {
  const float height = transform()->position().y;
  engine::Animator* a = anim.get();
  if (height < underWaterValue) {
    // isOnWater still holds the old state here, so the swimming animator is loaded once on
    // entering the water and not again on each check. The branch below uses the same flag for the
    // way out. A height equal to underWaterValue counts as out of the water.
    if (!states.isOnWater && a) a->runtimeAnimatorController = engine::AnimatorController::Load("SwimmingAnimator");
    curState = CharStates::swimming;
    states.isOnWater = true;
  } else if (states.isOnWater) {
    if (a) a->runtimeAnimatorController = engine::AnimatorController::Load("TPSAnimatorContoller");
    curState = CharStates::normal;
    states.isOnWater = false;
  } else {
    curState = CharStates::normal;
  }
}

// ---- weapons ----

void StatesManager::HandleAttacking() {
  const std::shared_ptr<RunTimeWeapons>& cur = weaponManager.curWeapon;
  const Weapon* w = cur ? cur->weaponActual.get() : nullptr;
  WeaponHook* hook = cur ? cur->wHook.get() : nullptr;
  // Returning here also stops attackTimer, so no waiting time builds up without a usable gun.
  if (!w || !hook) return;

  if (engine::LineRenderer* laser = hook->laserLine.get()) {
    // Hidden right after a shot, back on just before the next one can go.
    laser->SetEnabled(states.isAiming && attackTimer > w->fireRate - 0.1f);
    if (states.isAiming && aimSeen_) {
      // From the muzzle to what the crosshair is on, as far as a shot reaches: where the shots go.
      const Vector3 from = hook->Muzzle()->position();
      // The beam ends at the aim point if that is nearer than a shot can reach, so it does not run
      // through the target.
      const float reach = std::min(Vector3::Distance(from, inp.aimPosition), WeaponHook::kRange);
      laser->SetPositionCount(2);
      laser->SetPosition(0, from);
      laser->SetPosition(1, from + hook->DirectionTo(inp.aimPosition) * reach);
    } else if (states.isAiming) {
      const engine::Transform* muzzle = hook->Muzzle();
      laser->SetPositionCount(2);
      laser->SetPosition(0, muzzle->position());
      laser->SetPosition(1, muzzle->position() + muzzle->forward() * 30);
    }
  }

  // The timer keeps growing while the trigger is up, so the first shot after a pause goes at once.
  // It restarts from zero, dropping any excess: at 0.016 per frame and fireRate 0.1, a shot goes
  // every seventh frame, or 0.112 seconds apart.
  attackTimer += delta;
  if (attackTimer > w->fireRate && states.isShooting) {
    if (AnimatorHook* h = animHook.get()) h->RecoilAnim();
    // Shots only go while aiming: at the crosshair's point (along the barrel with no view to aim by).
    if (aimSeen_) hook->ShootAt(inp.aimPosition);
    else hook->Shoot();
    cur->curAmmo -= 1;  // ammunition never blocks a shot
    attackTimer = 0;
  }
}

void StatesManager::HideLaser() {
  const std::shared_ptr<RunTimeWeapons>& cur = weaponManager.curWeapon;
  WeaponHook* hook = cur ? cur->wHook.get() : nullptr;
  if (engine::LineRenderer* laser = hook ? hook->laserLine.get() : nullptr) laser->SetEnabled(false);
}

void StatesManager::EquipRuntimeWeapon(const std::shared_ptr<RunTimeWeapons>& rw) {
  // A null record leaves the current gun in hand. The previous gun is not hidden here; SwitchTo
  // does that first.
  if (!rw) return;
  if (engine::GameObject* model = rw->modelInstance.get()) model->SetActive(true);
  if (AnimatorHook* h = animHook.get()) h->EquipWeapon(rw);
  if (engine::Animator* a = anim.get())
    if (const Weapon* w = rw->weaponActual.get()) a->SetInteger("weaponType", w->weaponType);
  weaponManager.curWeapon = rw;
}

void StatesManager::SwitchTo(const std::shared_ptr<RunTimeWeapons>& rw) {
  // Records are compared by identity, not by weapon id.
  if (!rw || states.isAiming || rw == weaponManager.curWeapon) return;
  if (weaponManager.curWeapon)
    if (engine::GameObject* model = weaponManager.curWeapon->modelInstance.get()) model->SetActive(false);
  EquipRuntimeWeapon(rw);
  if (engine::Animator* a = anim.get()) a->CrossFade("Switch", 0);
}

// ---- death ----

void StatesManager::Die() {
  engine::Log::Trace(engine::LogLevel::Error, "Trying to call Die - Character InpuHandler");
  if (!HubIsHumanoid()) return;
  engine::Log::Info("Die has run - Character InpuHandler");
  AllRef* refs = AllRef::instance();
  if (refs)
    if (Health* health = refs->PlayerHealth.get()) health->SetIsDead(true);
  if (CameraManager* camera = CameraManager::singelton()) camera->ChangeState("DeathState");
  if (refs)
    if (engine::GameObject* ui = refs->OnDeathUIOBJ.get()) ui->SetActive(false);
  engine::Log::Info("You are dead ass - InpuHandler");

  // Ends both ticks from the next call on, so what they would otherwise do for the robot has to be
  // finished in the lines below.
  states.isDead = true;
  // A running animator would keep writing the bone poses and fight the ragdoll.
  if (engine::Animator* a = anim.get()) a->SetEnabled(false);
  // The body stays where it fell; its pieces take over from here.
  if (engine::Collider* c = controllerCollider.get()) c->SetEnabled(false);
  if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(true);
  EnableRagdoll();
  // HandleAttacking no longer runs to switch the laser, so it would otherwise stay as it was at
  // the moment of death.
  HideLaser();
  DropWeapon();
  // A fallen robot cannot go on: the level is lost, as with the sea forms.
  GameManager::Instance().GameStatus = GameManager::Loose;
  // The lost status is set before this call, so the level check finds it in place.
  if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();
}

// Hands the limbs over to physics. The root's own body and collider are left out, because Die has
// just frozen the one and switched off the other.
void StatesManager::EnableRagdoll() {
  for (const auto& b : rag_rigids)
    if (engine::Rigidbody* body = b.get(); body && body != rigid.get()) body->SetIsKinematic(false);
  for (const auto& c : rag_cols)
    if (engine::Collider* col = c.get(); col && col != controllerCollider.get()) col->SetIsTrigger(false);
}

void StatesManager::DropWeapon() {
  const std::shared_ptr<RunTimeWeapons>& cur = weaponManager.curWeapon;
  WeaponHook* hook = cur ? cur->wHook.get() : nullptr;
  if (!hook) return;
  engine::Transform* gun = hook->transform();
  // Let go of the hand but kept where it is in the world, so the gun falls from the place where it
  // was held.
  gun->SetParent(nullptr, true);
  auto* body = gun->gameObject()->AddComponent<engine::Rigidbody>();
  body->SetAngularVelocity(gun->right() * 20);
  body->SetVelocity(Vector3::up());
  // The box goes on the object that has the mesh, which may be a child of the gun, and gives the
  // new body a shape to land on.
  if (engine::MeshRenderer* mesh = gun->gameObject()->GetComponentInChildren<engine::MeshRenderer>())
    mesh->gameObject()->AddComponent<engine::BoxCollider>();
}

}  // namespace MTP
