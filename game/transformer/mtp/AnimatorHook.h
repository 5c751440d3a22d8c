#pragma once
// Holds, aims and kicks the robot's gun: an aim pivot at the right shoulder turned toward the aim
// point, hand targets under it that the IK pass pulls the hands to, a look-at for head and spine,
// and the recoil that pushes the right-hand target back along the weapon's curves.
// Added to the robot by StatesManager::Init, which then calls Init(this).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/transformer/mtp/AimState.h"

namespace engine {
class Animator;
}

namespace MTP {

struct RunTimeWeapons;

class AnimatorHook : public engine::Behaviour {
  NAVAL_COMPONENT(AnimatorHook, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<AimState> states;  // the robot's StatesManager
  std::shared_ptr<RunTimeWeapons> curWeapon;

  float m_h_weight = 0;  // right hand IK
  float o_h_weight = 0;  // left hand IK
  float l_weight = 0;    // look-at
  float b_weight = 0;    // look-at share of the body

  engine::Ref<engine::Transform> rh_target;
  engine::Ref<engine::Transform> lh_target;
  engine::Ref<engine::Transform> shoulder;
  engine::Ref<engine::Transform> aimPivot;

  bool disable_o_hand = false;
  bool disable_m_hand = false;

  float recoilT = 0;
  engine::Vector3 offsetPosition, offsetRotation, basePosition, baseRotation;
  bool recoilInit = false;  // a recoil is playing

  void Init(AimState* st);
  void EquipWeapon(const std::shared_ptr<RunTimeWeapons>& rw);
  // Starts the recoil of the current weapon unless one is playing.
  void RecoilAnim();
  // Advances the recoil; each frame after the state manager's tick.
  void Tick();

  void OnAnimatorMove() override;
  void OnAnimatorIK(int layer) override;
};

}  // namespace MTP
