#pragma once
// The walking robot's input: samples the sticks and the on-screen controls and drives the state
// manager, one Tick per frame and one FixedTick per physics step. Sits on the robot's root next to
// its StatesManager; the robot is set up when it first becomes active.
//
// Scene keys (defaults in brackets): PlayerController (the robot's root object), isPlayerOn [true]
// (false switches the robot off at set-up), camHolder (the follow camera; default: the level's),
// states (the StatesManager; default: the one on this object).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CameraManager;

namespace MTP {

class StatesManager;

class InputHadler : public engine::Behaviour {
  NAVAL_COMPONENT(InputHadler, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> PlayerController;
  bool isPlayerOn = true;
  engine::Ref<CameraManager> camHolder;
  engine::Ref<StatesManager> states;
  float horizontal = 0, vertical = 0;
  bool runInput = false, aimInput = false, crouchInput = false, fireInput = false, swimInput = false;
  bool isInit = false;
  float delta = 0;
  bool isAiming = false;  // the camera's aim framing is on
  bool SWIMbool = false;  // the swim button is held

  // ---- on-screen controls ----
  void MyInputAim() { aimInput = !aimInput; }
  void InputFIRE1(bool input) { fireInput = input; }
  void InputFIRE2(bool /*input*/) { aimInput = !aimInput; }
  void InputFIRE3(bool input) { runInput = input; }
  void InputSWIM(bool input) { SWIMbool = input; }
  void SwitchMainWeapon();
  void SwitchSecondaryWeapon();
  // The gun not in hand: one key for both guns.
  void SwitchWeapon();
  void ChangeCameraState();
  void ResetCameraState();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  CameraManager* Camera() const;
};

}  // namespace MTP
