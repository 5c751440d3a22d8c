// The walking robot on the beach: camera-relative walking, the speed of each gait, swimming at
// the sea surface and climbing back ashore.
#include <gtest/gtest.h>

#include <cmath>

#include "TransformerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/transformer/Character.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"

using engine::Vector3;
using tx::TransformerWorld;

namespace {

// Leaves the vertical part out, so that gravity and the climb along the slope don't count as
// walking speed.
float FlatSpeed(const engine::Rigidbody& body) { return std::hypot(body.velocity().x, body.velocity().z); }

// Tells the controllers apart by identity, which relies on Load handing back the same object for
// the same name. Any other controller that is set is reported as TPSAnimatorContoller, so that
// answer really means "not the swimming one".
std::string ControllerName(const MTP::StatesManager& s) {
  const auto& c = s.anim->runtimeAnimatorController;
  return c ? (c == engine::AnimatorController::Load("SwimmingAnimator") ? "SwimmingAnimator" : "TPSAnimatorContoller")
           : "none";
}

}  // namespace

TEST(RobotMovement, WalksWhereTheCameraLooks) {
  TransformerWorld t;
  t.RobotAshore(20, 90);  // the camera looks along +x, across the slope
  MTP::StatesManager& s = *t.robotStates;
  ASSERT_TRUE(s.states.onGround);
  const Vector3 start = t.robot->transform()->position();

  t.input.SetAxis("Vertical", 1);
  t.Seconds(1);
  const Vector3 end = t.robot->transform()->position();
  // The bound lies well below the 8 units of a full second, because the robot first has to turn
  // and gather speed.
  EXPECT_GT(end.x - start.x, 5) << "about 8 units per second along the camera's forward";
  EXPECT_NEAR(end.z, start.z, 0.3f);
  // Measured against the beach at the end point's own z, since the slope turns a sideways drift
  // into height: 0.3 units of z change the ground by about 0.04.
  EXPECT_NEAR(end.y, tx::BeachHeight(end.z), 0.15f) << "the feet stay on the sand";
  EXPECT_GT(t.robot->transform()->forward().x, 0.95f) << "it turned to face where it walks";
  EXPECT_FLOAT_EQ(s.inp.moveAmount, 1);

  // Sideways on the stick is sideways to the camera: with the camera along +x, right is -z.
  t.input.SetAxis("Vertical", 0);
  t.input.SetAxis("Horizontal", 1);
  const Vector3 before = t.robot->transform()->position();
  t.Seconds(1);
  EXPECT_LT(t.robot->transform()->position().z - before.z, -5);
}

TEST(RobotMovement, FullDiagonalStickIsOneNotTwo) {
  TransformerWorld t;
  t.RobotAshore(20, 0);
  t.input.SetAxis("Vertical", 1);
  t.input.SetAxis("Horizontal", 1);
  // The stick at (1, 1) has a length of about 1.41 and a sum of 2. Both the amount and the length
  // of the direction have to come out as 1, or walking diagonally would be faster than walking
  // straight.
  t.Frames(3);
  EXPECT_FLOAT_EQ(t.robotStates->inp.moveAmount, 1);
  EXPECT_NEAR(t.robotStates->inp.moveDirection.magnitude(), 1, 1e-4f);
}

TEST(RobotMovement, EachGaitHasItsSpeed) {
  struct Case {
    const char* name;
    bool run, crouch, aim;
    float stick;
    // A pointer to member: the expected speed is read from the stats of the robot under test, so
    // retuning its values doesn't break the table.
    float ControllerStats::*speed;
  };
  const Case cases[] = {
      {"walking", false, false, false, 1, &ControllerStats::moveSpeed},
      {"running", true, false, false, 1, &ControllerStats::runSpeed},
      {"crouched", false, true, false, 1, &ControllerStats::aimSpeed},
      {"crouched and running", true, true, false, 1, &ControllerStats::aimSpeed},
      {"aiming with a light push", false, false, true, 0.3f, &ControllerStats::aimSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so that a crouch or a raised aim can't carry over into the next
    // one.
    TransformerWorld t;
    t.RobotAshore(20, 90);
    t.robotInput->InputFIRE3(c.run);
    // Crouching is switched by a press of Jump, which is held for a single frame and then let go.
    // The robot has to stay crouched for the half second of walking that follows.
    if (c.crouch) t.input.PressButton("Jump");
    t.Frames(1);
    t.input.ReleaseButton("Jump");
    if (c.aim) t.robotInput->MyInputAim();
    t.input.SetAxis("Vertical", c.stick);
    t.Seconds(0.5f);
    const engine::Rigidbody& body = *t.robotStates->rigid;
    // The stick scales the speed except while aiming. A push of 0.3 with the aim raised is
    // expected to give the whole aimSpeed, not 0.3 of it.
    const float wanted = t.robotStates->stats.*c.speed * (c.aim ? 1 : c.stick);
    // The speed set in the step, less one step of the body's drag.
    EXPECT_NEAR(FlatSpeed(body), wanted / (1 + body.drag() * engine::Time::fixedDeltaTime()), 0.05f * wanted);
  }
}

TEST(RobotMovement, SwimsAtTheSurfaceAndClimbsBackAshore) {
  TransformerWorld t;
  t.RobotAshore(6, 180);  // on the sand above the water line, facing the sea
  MTP::StatesManager& s = *t.robotStates;
  ASSERT_EQ(s.curState, MTP::CharStates::normal);
  EXPECT_EQ(ControllerName(s), "TPSAnimatorContoller");

  t.input.SetAxis("Vertical", 1);  // down the beach into the sea
  bool swam = false;
  // The starting value of highest lies far below the sea, so the first swimming sample replaces
  // it. The one of lowest is the water line itself and only moves once the robot is below it.
  float lowest = 0, highest = -100;
  // 240 frames of 0.025 s are 6 seconds.
  for (int i = 0; i < 240; ++i) {
    t.Frames(1);
    if (s.curState == MTP::CharStates::swimming) {
      swam = true;
      EXPECT_TRUE(s.states.isOnWater);
      EXPECT_EQ(ControllerName(s), "SwimmingAnimator");
    }
    // Once set, swam stays set, so the heights are also sampled if the robot leaves the swimming
    // state later. A leap out of the water would show up in highest.
    if (swam) {
      lowest = std::min(lowest, t.robot->transform()->position().y);
      highest = std::max(highest, t.robot->transform()->position().y);
    }
  }
  ASSERT_TRUE(swam);
  EXPECT_LT(t.robot->transform()->position().z, -15) << "it swam on out to sea";
  EXPECT_GT(lowest, s.underWaterValue - 0.5f) << "it stays at the surface, it does not sink";
  EXPECT_LT(highest, s.aboveWaterValue + 0.01f);

  t.TurnCamera(0);  // and back to the beach
  bool ashore = false;
  // Up to 15 seconds, ending on the first frame that finds the robot ashore.
  for (int i = 0; i < 600 && !ashore; ++i) {
    t.Frames(1);
    // Being in the normal state on the ground is not enough: the robot must also stand half a unit
    // above the swimming depth, so that a brief change of state in the shallows doesn't pass for a
    // landing.
    ashore = s.curState == MTP::CharStates::normal && s.states.onGround &&
             t.robot->transform()->position().y > s.underWaterValue + 0.5f;
  }
  EXPECT_TRUE(ashore);
  EXPECT_FALSE(s.states.isOnWater);
  EXPECT_EQ(ControllerName(s), "TPSAnimatorContoller");
}

TEST(RobotMovement, LiftedAboveTheWaterLineItWalksAgainAtOnce) {
  TransformerWorld t;
  t.RobotAshore(-20, 0);  // out at sea
  t.Frames(10);
  MTP::StatesManager& s = *t.robotStates;
  ASSERT_EQ(s.curState, MTP::CharStates::swimming);
  // Moved by hand straight up out of the water with no ground beneath it, so that height alone
  // must end the swimming, and within one frame.
  t.robot->transform()->SetPosition({0, s.underWaterValue + 1, -20});
  t.Frames(1);
  EXPECT_EQ(s.curState, MTP::CharStates::normal);
  EXPECT_EQ(ControllerName(s), "TPSAnimatorContoller");
}
