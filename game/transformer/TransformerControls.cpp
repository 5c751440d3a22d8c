#include "game/transformer/TransformerControls.h"

#include "engine/core/ReflectionImpl.h"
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
  if (Input::GetButtonDown("Transform"))
    if (Character* c = character.get()) c->ChangeToTransfomer();

  MTP::InputHadler* r = robot.get();
  if (!r || !r->isActiveAndEnabled()) return;
  r->InputFIRE1(Input::GetButton("Fire1"));
  r->InputFIRE3(Input::GetButton("Fire3"));
  if (Input::GetButtonDown("Fire2")) {
    r->MyInputAim();
    r->ChangeCameraState();
  }
  if (Input::GetButtonDown("SwitchWeapon")) r->SwitchWeapon();
}
