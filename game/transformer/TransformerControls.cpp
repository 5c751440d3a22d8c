#include "game/transformer/TransformerControls.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/transformer/Character.h"
#include "game/transformer/mtp/InputHadler.h"

NAVAL_REFLECT(TransformerControls) {
  r.Field("character", &TransformerControls::character).Field("robot", &TransformerControls::robot);
}

void TransformerControls::Awake() {
  if (!character) character = GetComponent<Character>();
  if (!robot) robot = GetComponentInChildren<MTP::InputHadler>(true);
}

void TransformerControls::Update() {
  using engine::Input;
  // Frozen under a panel (instruction, pause, the level's end): the machine takes no orders.
  if (engine::Time::timeScale() == 0) return;
  if (Input::GetButtonDown("Transform"))
    if (Character* c = character.get()) c->ChangeToTransfomer();

  MTP::InputHadler* r = robot.get();
  if (!r || !r->isActiveAndEnabled()) return;
  // Presses and releases only, so that the HUD's own calls are not undone every frame.
  if (Input::GetButtonDown("Fire1")) {
    // The gun fires from the aiming stance: a press without it raises the aim first, as at sea a
    // press fires whatever the view, and lowers it again a while after the trigger is let go.
    if (!r->aimInput) {
      r->MyInputAim();
      r->ChangeCameraState();
      aimRaisedByFire_ = true;
    }
    r->InputFIRE1(true);
    aimLowersIn_ = kRaisedAimSeconds;
  }
  // A click within one frame still fires: the release waits for the robot's next tick.
  if (Input::GetButtonUp("Fire1") && !Input::GetButtonDown("Fire1")) r->InputFIRE1(false);
  else if (Input::GetButtonUp("Fire1")) releaseFire_ = true;
  else if (releaseFire_) {
    r->InputFIRE1(false);
    releaseFire_ = false;
  }
  if (aimRaisedByFire_ && !r->fireInput && (aimLowersIn_ -= engine::Time::deltaTime()) <= 0) {
    aimRaisedByFire_ = false;
    if (r->aimInput) {
      r->MyInputAim();
      r->ChangeCameraState();
    }
  }
  if (Input::GetButtonDown("Fire3")) r->InputFIRE3(true);
  if (Input::GetButtonUp("Fire3")) r->InputFIRE3(false);
  if (Input::GetButtonDown("Fire2")) {
    aimRaisedByFire_ = false;  // the player's own aim from now on
    r->MyInputAim();
    r->ChangeCameraState();
  }
  if (Input::GetButtonDown("SwitchWeapon")) r->SwitchWeapon();
}
