// The robot's guns: the aiming laser, the rate of fire and the recoil, the hit along the muzzle
// ray, the ammunition count and the weapon switch.
#include <gtest/gtest.h>

#include <vector>

#include "TransformerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"
#include "game/state/LevelManager.h"
#include "game/transformer/LandTarget.h"
#include "game/transformer/Character.h"
#include "game/transformer/TransformerControls.h"
#include "game/transformer/mtp/AnimatorHook.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"
#include "game/transformer/mtp/Weapon.h"
#include "game/transformer/mtp/WeaponHook.h"

using engine::Vector3;
using tx::TransformerWorld;

namespace {

// The robot ashore facing +x, along the beach, a wall with hit points ahead of it.
struct Range {
  // Declared first, so the world exists before the constructor's body creates objects in it.
  TransformerWorld t;
  Health* wall = nullptr;

  // The wall stands before the robot appears, and the sea form is placed and turned before the
  // change because the robot takes over its place. At 1 thick and centred on x 16, the wall's near
  // face is at 15.5; it is 14 high and 40 wide so that small errors in the aim still hit.
  Range() {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    go->transform()->SetPosition({16, tx::BeachHeight(20) + 3, 20});
    go->AddComponent<engine::BoxCollider>()->size = {1, 14, 40};
    wall = go->AddComponent<Health>();
    wall->SetStartingHealth(500);
    t.sea->transform()->SetPosition({0, tx::BeachHeight(20), 20});
    t.sea->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    t.TurnCamera(90);
    t.Seconds(3);
    t.TransformAndWait();
    t.Frames(4);
  }
  MTP::StatesManager& states() { return *t.robotStates; }
  // Dereferences the gun in hand without a check, so it is valid only once the robot has set
  // itself up; the constructor's last frames see to that.
  MTP::RunTimeWeapons& gun() { return *states().weaponManager.curWeapon; }
  bool laserShown() { return gun().wHook->laserLine->enabled(); }
};

}  // namespace

TEST(RobotWeapons, FiresEveryFireRateWhileAimingWithTheLaserOffAfterEachShot) {
  Range r;
  const float fireRate = r.gun().weaponActual->fireRate;
  // The trigger is held from here to the end of the test. In the first second it must do nothing,
  // and once the robot aims the same held trigger starts the shots.
  r.t.robotInput->InputFIRE1(true);
  r.t.Seconds(1);
  EXPECT_EQ(r.gun().curAmmo, r.gun().weaponActual->magazineAmmo) << "no shot without aiming";
  EXPECT_FALSE(r.laserShown());

  r.t.robotInput->MyInputAim();
  std::vector<int> shotFrames;
  // One entry per frame, so that the frames on either side of a shot can be looked up later.
  std::vector<bool> laser;
  int ammo = r.gun().curAmmo;
  for (int frame = 0; frame < 80; ++frame) {
    r.t.Frames(1);
    laser.push_back(r.laserShown());
    // A shot is recognised by the fall in the ammunition count. The check inside also proves that
    // no frame fires twice.
    if (r.gun().curAmmo != ammo) {
      EXPECT_EQ(r.gun().curAmmo, ammo - 1);
      ammo = r.gun().curAmmo;
      shotFrames.push_back(frame);
    }
  }
  // With fewer than two shots the loop over the gaps would check nothing, so the count comes first
  // and stops the test.
  ASSERT_GE(shotFrames.size(), 8u);
  // For example, a rate of 0.2 s with frames of 0.03 s divides to 6.67, cut to 6. Six frames make
  // 0.18 s, still too early, and the seventh makes 0.21 s and fires, hence the + 1.
  const int expectedGap = static_cast<int>(fireRate / tx::kFrame) + 1;  // the timer must pass the rate
  for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], expectedGap);
  for (int f : shotFrames) {
    // A shot in the very first frame has no frame before it, and one in the last has none after
    // it, so both neighbours are looked up only if they exist. The shot's own frame is left
    // unchecked.
    if (f > 0) {
      EXPECT_TRUE(laser[f - 1]) << "the laser is back just before the next shot";
    }
    if (f + 1 < static_cast<int>(laser.size())) {
      EXPECT_FALSE(laser[f + 1]) << "and off right after a shot";
    }
  }
  // Every shot lands on the wall at once.
  EXPECT_FLOAT_EQ(r.wall->CurrentHealth(), 500 - shotFrames.size() * r.gun().wHook->power);
}

TEST(RobotWeapons, RecoilPlaysOnceToItsEndAndIsNotRestartedByAnotherShot) {
  Range r;
  MTP::AnimatorHook& hook = *r.states().animHook;
  const MTP::Weapon& w = *r.gun().weaponActual;
  r.t.robotInput->MyInputAim();
  r.t.robotInput->InputFIRE1(true);
  // Runs until the first shot starts the recoil, giving up after 20 frames.
  for (int i = 0; i < 20 && !hook.recoilInit; ++i) r.t.Frames(1);
  ASSERT_TRUE(hook.recoilInit);
  // Released at once so that no second shot comes from the trigger; the only repeated start is the
  // direct call below.
  r.t.robotInput->InputFIRE1(false);
  r.t.Frames(1);
  const float t = hook.recoilT;
  // Two frames have counted by now, the one that fired and the one after it, each adding five
  // times its length.
  EXPECT_NEAR(t, 2 * 5 * tx::kFrame, 1e-4f) << "recoil time runs five times as fast as the frame";
  hook.RecoilAnim();
  EXPECT_FLOAT_EQ(hook.recoilT, t) << "a shot during the recoil does not restart it";
  const Vector3 pushed = hook.rh_target->localPosition();
  // The recoil is an offset on the hand's resting place, read from the curve at the current recoil
  // time, and does not build up from frame to frame.
  EXPECT_NEAR(pushed.z, w.m_h_IK.pos.z + w.recoilZ.Evaluate(t), 1e-4f);
  // recoilSpeed / (5 x frame) frames later it has ended, back at the curves' end values.
  r.t.Seconds(w.recoilSpeed / 5 + 0.05f);
  // recoilSpeed is really the length of the recoil in its own, five times faster time: a value of
  // 0.5 would last 0.1 s. At the end the time is held to exactly that length, not left wherever
  // the last frame overshot to.
  EXPECT_FALSE(hook.recoilInit);
  EXPECT_FLOAT_EQ(hook.recoilT, w.recoilSpeed);
}

TEST(RobotWeapons, ARecoilOfZeroLengthAppliesItsStartOnceAndEnds) {
  Range r;
  MTP::AnimatorHook& hook = *r.states().animHook;
  // With no length there is nothing to run through, so the first frame must both apply the start
  // and finish, leaving the time at 0 and the recoil ready for the next shot.
  r.gun().weaponActual->recoilSpeed = 0;
  hook.RecoilAnim();
  r.t.Frames(1);
  EXPECT_FALSE(hook.recoilInit);
  EXPECT_FLOAT_EQ(hook.recoilT, 0);
}

TEST(RobotWeapons, AmmunitionRunsBelowZeroWithoutStoppingTheGun) {
  Range r;
  // Going from 1 to below -2 takes at least four shots, so the count neither stops at zero nor
  // blocks the trigger.
  r.gun().curAmmo = 1;
  r.t.robotInput->MyInputAim();
  r.t.robotInput->InputFIRE1(true);
  r.t.Seconds(1);
  EXPECT_LT(r.gun().curAmmo, -2);
}

TEST(RobotWeapons, SwitchingIsRefusedWhileAimingOrForTheGunInHand) {
  Range r;
  MTP::StatesManager& s = r.states();
  const auto main = s.weaponManager.mainWeapon;
  const auto second = s.weaponManager.secondaryWeapon;
  // Both guns are dereferenced below, so a missing one ends the test here.
  ASSERT_TRUE(main && second);
  EXPECT_FALSE(second->modelInstance->activeSelf());

  r.t.robotInput->SwitchMainWeapon();  // already in hand
  r.t.Frames(1);
  EXPECT_EQ(s.weaponManager.curWeapon, main);
  EXPECT_NE(s.anim->GetCurrentAnimatorStateInfo(0).name, "Switch");

  // The call toggles aiming, and the frame after it lets the robot's state take it over. The same
  // pair of lines further down lowers the gun again.
  r.t.robotInput->MyInputAim();
  r.t.Frames(1);
  r.t.robotInput->SwitchSecondaryWeapon();
  EXPECT_EQ(s.weaponManager.curWeapon, main) << "no switch while aiming";

  r.t.robotInput->MyInputAim();
  r.t.Frames(1);
  // No frame runs between this call and the checks: the gun in hand, the animator's state and
  // weaponType, and the visible model all change within the call.
  r.t.robotInput->SwitchSecondaryWeapon();
  EXPECT_EQ(s.weaponManager.curWeapon, second);
  EXPECT_EQ(s.anim->GetCurrentAnimatorStateInfo(0).name, "Switch");
  EXPECT_EQ(s.anim->GetInteger("weaponType"), second->weaponActual->weaponType);
  EXPECT_FALSE(main->modelInstance->activeSelf());
  EXPECT_TRUE(second->modelInstance->activeSelf());
  // The animator hook has a curWeapon of its own, which must change along with the manager's or
  // the two would disagree about the gun in hand.
  EXPECT_EQ(s.animHook->curWeapon, second);
}

TEST(RobotWeapons, AShotShowsTheTargetOnTheEnemyBarUnlessItHasNoHitPoints) {
  Range r;
  r.t.robotInput->MyInputAim();
  r.t.Frames(20);  // the arms are up
  MTP::WeaponHook& hook = *r.gun().wHook;
  // Called directly, past the trigger and the rate of fire, so that exactly one shot is made.
  hook.Shoot();
  EXPECT_FLOAT_EQ(r.wall->CurrentHealth(), 500 - hook.power);
  // The bar takes both numbers from whatever was hit: a maximum of 500 and what is left after the
  // shot.
  EXPECT_FLOAT_EQ(r.t.enemyBar->maxValue(), 500);
  EXPECT_FLOAT_EQ(r.t.enemyBar->value(), 500 - hook.power);

  engine::GameObject* rock = engine::GameObject::Create("Rock");
  // Centred on x 10, the rock reaches to 10.5, well short of the wall's face at 15.5, so it stops
  // the ray first. It has a collider but no Health.
  rock->transform()->SetPosition({10, tx::BeachHeight(20) + 3, 20});
  rock->AddComponent<engine::BoxCollider>()->size = {1, 14, 40};
  // Numbers no target here would produce; if they survive the shot, the bar was not written at
  // all.
  r.t.enemyBar->SetMaxValue(7);
  r.t.enemyBar->SetValue(3);
  hook.Shoot();
  EXPECT_FLOAT_EQ(r.wall->CurrentHealth(), 500 - hook.power) << "the rock takes the shot";
  EXPECT_FLOAT_EQ(r.t.enemyBar->maxValue(), 7);
  EXPECT_FLOAT_EQ(r.t.enemyBar->value(), 3);
}

TEST(RobotWeapons, AGunPostShotToPiecesIsOneObjectiveDone) {
  Range r;
  auto* level = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  r.t.Frames(1);
  level->HideInstruction();  // the level starts frozen under its instruction
  level->Objectives = 2;
  engine::GameObject* post = engine::GameObject::Create("GunPost");
  // Kept inactive while it is put together, so its components wake with the hit points, the intact
  // model and the wreck already assigned. SetActive(true) comes last for that reason.
  post->SetActive(false);
  post->transform()->SetPosition({12, tx::BeachHeight(20), 20});  // before the wall
  // Four wide around x 12, the box spans 10 to 14 and so covers the wall behind it.
  post->AddComponent<engine::BoxCollider>()->size = {4, 6, 4};
  post->AddComponent<Health>()->SetStartingHealth(50);
  auto* target = post->AddComponent<LandTarget>();
  engine::GameObject* intact = engine::GameObject::Create("Intact");
  engine::GameObject* wreck = engine::GameObject::Create("Wreck");
  // With false the child keeps its local position and so moves to the post, instead of staying
  // where it was created.
  intact->transform()->SetParent(post->transform(), false);
  wreck->transform()->SetParent(post->transform(), false);
  wreck->SetActive(false);
  target->intact = intact;
  target->wreck = wreck;
  post->SetActive(true);

  r.t.robotInput->MyInputAim();
  r.t.robotInput->InputFIRE1(true);
  // The trigger stays down after the 50 hit points are gone, which is what puts the single count
  // to the test.
  r.t.Seconds(2);
  EXPECT_LE(post->GetComponent<Health>()->CurrentHealth(), 0);
  EXPECT_TRUE(target->destroyed());
  EXPECT_EQ(level->Objectives, 1) << "counted once, whatever the shots after";
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
}

TEST(DesktopControls, KeysTransformAimFireAndSwitch) {
  tx::TransformerWorld t;
  // Turns keys and mouse buttons into the calls the other tests make directly, so here the input
  // goes the whole way from the device to the gun.
  t.player->AddComponent<TransformerControls>();
  t.Seconds(3);
  // Held for one frame and released; the request has to be taken in that frame, as change shows
  // right after.
  t.input.PressKey("T");
  t.Frames(1);
  t.input.ReleaseKey("T");
  EXPECT_TRUE(t.character->change);
  // Ends when the change does, or after 200 frames if it never does. The two frames after it let
  // the robot set itself up.
  for (int i = 0; i < 200 && t.character->transforming(); ++i) t.Frames(1);
  t.Frames(2);
  MTP::StatesManager& s = *t.robotStates;

  t.input.PressButton("SwitchWeapon");
  t.Frames(1);
  t.input.ReleaseButton("SwitchWeapon");
  EXPECT_EQ(s.weaponManager.curWeapon, s.weaponManager.secondaryWeapon);

  // One click switches aiming on and it stays on after the release. Two flags must agree: the one
  // in the robot's states and the one in its input.
  t.input.MouseDown(1);  // aim
  t.Frames(1);
  t.input.MouseUp(1);
  t.Frames(1);
  EXPECT_TRUE(s.states.isAiming);
  EXPECT_TRUE(t.robotInput->isAiming) << "the camera's aiming framing";
  EXPECT_TRUE(t.crosshair->gameObject()->activeSelf());

  // Taken after the switch, so this counts the rounds of the second gun.
  const int ammo = s.weaponManager.curWeapon->curAmmo;
  t.input.MouseDown(0);  // fire while held
  t.Seconds(2);
  t.input.MouseUp(0);
  t.Frames(1);
  // Read one frame after the release, so that a shot from the last held frame is already in the
  // count; the next two seconds must add nothing.
  const int fired = ammo - s.weaponManager.curWeapon->curAmmo;
  EXPECT_GE(fired, 2);
  t.Seconds(2);
  EXPECT_EQ(ammo - s.weaponManager.curWeapon->curAmmo, fired) << "released, it stops";
}
