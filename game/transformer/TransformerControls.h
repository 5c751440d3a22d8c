#pragma once
// The keyboard, mouse and gamepad controls of the transformer, calling what the HUD's buttons call:
//   "Transform"     (T, gamepad back)            sea form to robot and back
//   "Fire2"         (right mouse, gamepad B)     robot: aim on / off, with the aiming framing
//   "Fire1"         (left mouse, gamepad A)      robot: fire while held; without aiming it raises
//                                                the aim and lowers it 1.5 s after the last shot
//   "Fire3"         (left shift, gamepad X)      robot: run while held
//   "SwitchWeapon"  (tab, gamepad d-pad right)   robot: the other gun (not while aiming)
// Put it on the Character's object; robot is the robot form's input handler. Nothing is taken while
// the game is frozen (time scale 0).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace MTP {
class InputHadler;
}
class Character;

class TransformerControls : public engine::Behaviour {
  NAVAL_COMPONENT(TransformerControls, engine::Behaviour)

 public:
  engine::Ref<Character> character;      // default: the one on this object
  engine::Ref<MTP::InputHadler> robot;   // default: the first under this object

  // Game seconds after the trigger is let go that an aim the trigger raised is lowered again.
  static constexpr float kRaisedAimSeconds = 1.5f;

  void Awake() override;
  void Update() override;

 private:
  bool aimRaisedByFire_ = false;
  float aimLowersIn_ = 0;
  bool releaseFire_ = false;  // a click pressed and let go in one frame: let go next frame
};
