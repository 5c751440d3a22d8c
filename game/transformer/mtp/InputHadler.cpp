/*
 * Turns buttons and sticks into the flags and movement values that the state manager works from.
 * The on-screen controls only store what was pressed; Update copies that into the state flags and
 * runs the frame tick, while FixedUpdate samples the axes and runs the physics tick. Start has to
 * set the state manager up first, and isInit holds both updates back until then. OnDisable clears
 * the aim on this side and on the hub.
 */
#include "game/transformer/mtp/InputHadler.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/state/AllRef.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/mtp/AnimatorHook.h"
#include "game/transformer/mtp/StatesManager.h"

NAVAL_REFLECT_NAMED(MTP::InputHadler, "MTP.InputHadler", MTP_InputHadler) {
  r.Field("PlayerController", &MTP::InputHadler::PlayerController)
      .Field("isPlayerOn", &MTP::InputHadler::isPlayerOn)
      .Field("camHolder", &MTP::InputHadler::camHolder)
      .Field("states", &MTP::InputHadler::states);
  r.Method("MyInputAim", &MTP::InputHadler::MyInputAim)
      .Method("InputFIRE1", &MTP::InputHadler::InputFIRE1)
      .Method("InputFIRE2", &MTP::InputHadler::InputFIRE2)
      .Method("InputFIRE3", &MTP::InputHadler::InputFIRE3)
      .Method("InputSWIM", &MTP::InputHadler::InputSWIM)
      .Method("SwitchMainWeapon", &MTP::InputHadler::SwitchMainWeapon)
      .Method("SwitchSecondaryWeapon", &MTP::InputHadler::SwitchSecondaryWeapon)
      .Method("SwitchWeapon", &MTP::InputHadler::SwitchWeapon)
      .Method("ChangeCameraState", &MTP::InputHadler::ChangeCameraState)
      .Method("ResetCameraState", &MTP::InputHadler::ResetCameraState);
}

namespace MTP {

using engine::Vector3;

namespace {

// Null when there is no reference record, no manager in it, or one of another type, so callers
// test the result.
Character* Hub() {
  AllRef* refs = AllRef::instance();
  return refs ? dynamic_cast<Character*>(refs->charactermanager.get()) : nullptr;
}

}  // namespace

void InputHadler::Awake() {
  // References set in the scene win; the defaults fill only empty ones.
  if (!states) states = GetComponent<StatesManager>();
  if (!PlayerController) PlayerController = gameObject();
}

void InputHadler::Start() {
  isInit = true;
  // Set-up comes before the robot may be switched off below, so an inactive robot already has its
  // model and guns.
  if (StatesManager* st = states.get()) st->Init();
  if (!isPlayerOn) {
    if (engine::GameObject* robot = PlayerController.get()) robot->SetActive(false);
  } else if (AllRef* refs = AllRef::instance()) {
    refs->PlayerMain = PlayerController.get();
  }
}

void InputHadler::Update() {
  StatesManager* st = states.get();
  if (!isInit || !st) return;
  delta = engine::Time::deltaTime();
  if (const Character* hub = Hub(); hub && hub->currenctControllerType == "Humanoid") {
    // Crouch toggles on the press, whereas swimming follows the button as long as it is held.
    // Outside the Humanoid form both keep their last value.
    if (engine::Input::GetButtonDown("Jump")) crouchInput = !crouchInput;
    swimInput = SWIMbool;
  }
  // The machine's HUD follows the robot's aim: crosshair and auto-aim while aiming.
  if (Character* hub = Hub()) {
    hub->aiming = aimInput;
    hub->ShowCrosshair(aimInput);
  }
  st->states.isAiming = aimInput;
  // The fire button has no effect unless the robot is aiming.
  st->states.isShooting = aimInput && fireInput;
  st->states.isCrouching = crouchInput;
  st->states.isRunning = runInput;
  // Uses the water state left by the last water check, as this frame's tick has not run yet.
  st->states.isUnderwater = st->states.isOnWater && swimInput;
  st->Tick(delta);
  // Runs after the tick, so a recoil started by a shot in that tick already moves the hand in the
  // same frame.
  if (AnimatorHook* hook = st->animHook.get()) hook->Tick();
}

void InputHadler::FixedUpdate() {
  StatesManager* st = states.get();
  if (!isInit || !st) return;
  delta = engine::Time::fixedDeltaTime();
  horizontal = engine::Input::GetAxis("Horizontal");
  vertical = engine::Input::GetAxis("Vertical");
  InputVariables& inp = st->inp;
  inp.horizontal = horizontal;
  inp.vertical = vertical;
  // The sum is capped, so a diagonal push of 0.7 on both axes gives 1 and not 1.4.
  inp.moveAmount = engine::Mathf::Clamp01(std::abs(horizontal) + std::abs(vertical));
  // The rig root only yaws, so its forward is already flat.
  if (CameraManager* cam = Camera()) {
    const Vector3 f = cam->transform()->forward();
    const Vector3 r = cam->transform()->right();
    // Normalizing keeps the direction alone; strength travels separately in moveAmount. With the
    // camera facing +z and both axes at 1, the result is about (0.71, 0, 0.71).
    inp.moveDirection = Vector3(f.x * vertical + r.x * horizontal, 0, f.z * vertical + r.z * horizontal).normalized();
    // Lasts only while aiming: otherwise the state manager's rotation step replaces it with the
    // movement direction.
    inp.rotateDirection = f;
  } else {
    // Without a camera there is no frame for the stick, so the robot gets no direction to move in.
    inp.moveDirection = Vector3::zero();
  }
  st->FixedTick(delta);
}

void InputHadler::OnDisable() {
  // Leaving the robot (a transformation, a death) drops the aim with it.
  if (!isInit) return;
  aimInput = false;
  fireInput = false;
  if (isAiming) ResetCameraState();
  if (Character* hub = Hub()) {
    hub->aiming = false;
    hub->ShowCrosshair(false);
  }
}

// The camera set in the scene comes first, then the level's own, which may also be null.
CameraManager* InputHadler::Camera() const {
  if (CameraManager* cam = camHolder.get()) return cam;
  return CameraManager::singelton();
}

void InputHadler::SwitchMainWeapon() {
  if (StatesManager* st = states.get()) st->SwitchTo(st->weaponManager.mainWeapon);
}

void InputHadler::SwitchSecondaryWeapon() {
  if (StatesManager* st = states.get()) st->SwitchTo(st->weaponManager.secondaryWeapon);
}

void InputHadler::SwitchWeapon() {
  StatesManager* st = states.get();
  if (!st) return;
  // The comparison is by shared record, so two guns made from the same weapon still count as
  // different.
  if (st->weaponManager.curWeapon == st->weaponManager.mainWeapon) SwitchSecondaryWeapon();
  else SwitchMainWeapon();
}

void InputHadler::ChangeCameraState() {
  AllRef* refs = AllRef::instance();
  engine::GameObject* rig = refs ? refs->CameraManagerObj.get() : nullptr;
  CameraManager* cam = rig ? rig->GetComponent<CameraManager>() : nullptr;
  Character* hub = Hub();
  CameraManager* hubCam = hub ? hub->Cam.get() : nullptr;
  // isAiming here tracks the camera framing alone and is toggled apart from aimInput, which makes
  // the robot aim.
  if (isAiming) {
    if (cam) cam->ChangeState("Human");
    if (hubCam) hubCam->isController = true;
  } else {
    if (cam) cam->ChangeState("HumanAiming");
    if (hubCam) hubCam->isController = false;
  }
  isAiming = !isAiming;
}

void InputHadler::ResetCameraState() {
  isAiming = false;
  if (CameraManager* cam = Camera()) cam->ChangeState("Human");
}

}  // namespace MTP
