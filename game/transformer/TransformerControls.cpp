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
  if (Input::GetButtonDown("Fire1")) r->InputFIRE1(true);
  if (Input::GetButtonUp("Fire1")) r->InputFIRE1(false);
  if (Input::GetButtonDown("Fire3")) r->InputFIRE3(true);
  if (Input::GetButtonUp("Fire3")) r->InputFIRE3(false);
  if (Input::GetButtonDown("Fire2")) {
    r->MyInputAim();
    r->ChangeCameraState();
  }
  if (Input::GetButtonDown("SwitchWeapon")) r->SwitchWeapon();
}
