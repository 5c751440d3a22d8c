// Following the target and turning with the look input: yaw, tilt limits, smoothing, sensitivity,
// and the smooth-follow mode that sits on the target instead.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "game/transformer/CameraManager.h"

using namespace camtest;
using engine::Quaternion;
using engine::Vector3;

namespace {
float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
}  // namespace

namespace {
struct TiltCase {
  const char* name;
  std::optional<CameraState> state;  // none: the built-in state stays active
  float mouseY;                      // held for the whole run
  float expectedTilt;                // degrees
};
}  // namespace

// Upward input (positive "Mouse Y") lifts the view until the lower clamp, downward input lowers it
// until the upper clamp; the limits are the active state's own.
TEST(CameraLook, TableOfTiltClamps) {
  // The lower clamp is minus the state's minAngle and the upper is maxAngle as it stands: limits
  // of 10 and 30 let the tilt run from -10 to 30.
  const std::vector<TiltCase> cases = {
      {"built-in state, looking up stops at 5", std::nullopt, 1, 5},
      {"built-in state, looking down stops at 60", std::nullopt, -1, 60},
      {"state limits, looking up", State("Human", 40, -4, {}, 10, 30), 1, -10},
      {"state limits, looking down", State("Human", 40, -4, {}, 10, 30), -1, 30},
  };
  for (const TiltCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World world;
    engine::ScriptedInput input;
    auto scene = BuildCameraScene<CameraManager>();
    // No ChangeState call is needed: the only authored state becomes active by itself during
    // set-up, and its limits replace the built-in ones.
    if (tc.state) scene.camera->cameraStates = {*tc.state};
    input.SetAxis("Mouse Y", tc.mouseY);
    // Four seconds of held input, enough to run into the clamp from a tilt of 0.
    world.Run(200, kStep);
    EXPECT_FLOAT_EQ(scene.camera->tiltAngle, tc.expectedTilt);
    // The pivot must carry the clamped tilt as a pure pitch, so the stored number and the visible
    // rotation cannot drift apart.
    EXPECT_LT(AngleBetween(scene.pivot->localRotation(), Quaternion::Euler(tc.expectedTilt, 0, 0)), 0.01f);
  }
}

namespace {
struct YawCase {
  const char* name;
  bool isController;
  float turnSmooth;
  float startAngle;
  float mouseX;
  float expectedAngle;  // lookAngle after one step
};
}  // namespace

TEST(CameraLook, TableOfYawSteps) {
  // The speeds are degrees per step at full input, not scaled by step time. Wrapping happens only
  // past a full turn: 358 + 5.5 = 363.5 becomes 3.5, and -363.5 becomes -3.5, while 358.5 + 1.5 =
  // 360 stays.
  const std::vector<YawCase> cases = {
      {"free look uses turnSpeed", false, 0, 0, 1, 1.5f},
      {"controller look uses turnSpeedController", true, 0, 0, 1, 5.5f},
      {"a full turn wraps and keeps the remainder", true, 0, 358, 1, 3.5f},
      {"a full turn the other way too", true, 0, -358, -1, -3.5f},
      {"exactly 360 is kept", false, 0, 358.5f, 1, 360},
  };
  for (const YawCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World world;
    engine::ScriptedInput input;
    auto scene = BuildCameraScene<CameraManager>();
    scene.camera->isController = tc.isController;
    // Zero in every row turns input smoothing off, so one step applies the whole axis value and
    // the expected angles are exact.
    scene.camera->turnSmooth = tc.turnSmooth;
    scene.camera->lookAngle = tc.startAngle;
    input.SetAxis("Mouse X", tc.mouseX);
    world.Step(kStep);
    EXPECT_NEAR(scene.camera->lookAngle, tc.expectedAngle, 1e-4f);
  }
}

TEST(CameraLook, YawEasesTowardTheLookAngle) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->turnSmooth = 0;
  scene.camera->lookAngle = 90;
  world.Step(kStep);  // no input: the yaw target stays at 90, a tenth of the way is covered
  Quaternion yaw = scene.root->transform()->rotation();
  // A tenth of 90 degrees is 9. The rig eases toward lookAngle instead of snapping to it.
  EXPECT_NEAR(AngleBetween(yaw, Quaternion::identity()), 9, 0.05f);
  world.Run(300, kStep);
  EXPECT_LT(AngleBetween(scene.root->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.05f);
  // A yaw of 90 degrees turns forward from +z to +x.
  EXPECT_NEAR(scene.root->transform()->forward().x, 1, 1e-3f) << "callers read the rig's facing";
}

TEST(CameraLook, WithoutSmoothingTheRawInputIsUsedAndTheRatesStayUntouched) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->turnSmooth = 0;
  // A marker value: had the smoothing run, it would have written its own rate here.
  scene.camera->smoothXvelocity = 7;  // whatever it was, it is left alone
  input.SetAxis("Mouse X", 0.5f);
  input.SetAxis("Mouse Y", -0.25f);
  world.Step(kStep);
  EXPECT_FLOAT_EQ(scene.camera->x, 0.5f);
  EXPECT_FLOAT_EQ(scene.camera->smoothX, 0.5f);
  EXPECT_FLOAT_EQ(scene.camera->smoothY, -0.25f);
  EXPECT_FLOAT_EQ(scene.camera->smoothXvelocity, 7);
  EXPECT_FLOAT_EQ(scene.camera->smoothYvelocity, 0);
}

TEST(CameraLook, SmoothingLagsBehindTheInputAndCatchesUp) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  // turnSmooth keeps its default here, so the axis value reaches smoothX gradually.
  input.SetAxis("Mouse X", 1);
  world.Step(kStep);
  EXPECT_GT(scene.camera->smoothX, 0);
  // After one step the smoothed value must have left 0 but still be under half of the input, which
  // tells real smoothing from the raw path.
  EXPECT_LT(scene.camera->smoothX, 0.5f);
  EXPECT_GT(scene.camera->smoothXvelocity, 0);
  world.Run(100, kStep);
  EXPECT_NEAR(scene.camera->smoothX, 1, 1e-3f);
}

TEST(CameraLook, HoldCameraIgnoresTheLookInput) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->holdCamera = true;
  input.SetAxis("Mouse X", 1);
  input.SetAxis("Mouse Y", 1);
  world.Run(20, kStep);
  // Exact comparisons are right here: with the look input ignored, these values are never
  // computed, only left at their start.
  EXPECT_EQ(scene.camera->lookAngle, 0);
  EXPECT_EQ(scene.camera->tiltAngle, 0);
  EXPECT_EQ(scene.root->transform()->rotation(), Quaternion::identity());
}

// A body the player drives; the rig eases after it at moveSpeed and trails it by a steady gap.
TEST(CameraFollow, TheRigFollowsABodyMovedByInput) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  // Lifts the followed point 2 above the body, so the rig should settle over it and not on it.
  scene.camera->targetPosOffset = {0, 2, 0};
  input.SetAxis("Vertical", 1);
  world.Run(150, kStep);  // 3 s at 4 units/s
  const Vector3 body = scene.body->transform()->position();
  const Vector3 rig = scene.root->transform()->position();
  EXPECT_NEAR(body.z, 12, 0.05f);
  // The steady gap of the easing when the body moves first in each step, with k = step x rate:
  // speed x step x (1 - k) / k = 0.08 x 0.9 / 0.1.
  EXPECT_NEAR(body.z - rig.z, 0.72f, 0.01f);
  EXPECT_NEAR(rig.y, 2, 1e-3f) << "the offset is added to the target";

  input.SetAxis("Vertical", 0);
  world.Run(200, kStep);
  // The body position saved above is still valid, because a zero axis leaves the body where it
  // stopped. The 0.72 gap shrinks by a tenth per step and is gone long before 200 steps.
  EXPECT_NEAR(Vector3::Distance(scene.root->transform()->position(), body + Vector3{0, 2, 0}), 0, 1e-3f);
}

TEST(CameraFollow, EachStepCoversStepTimeTimesMoveSpeedOfTheGap) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.body->transform()->SetLocalPosition({10, 0, 0});
  world.Step(kStep);
  // Step time times moveSpeed is 0.1, so the first step covers 1 of the 10 units.
  EXPECT_NEAR(scene.root->transform()->position().x, 1, 1e-4f);
  // targetPosition holds the full goal, not the eased position.
  EXPECT_EQ(scene.camera->targetPosition, (Vector3{10, 0, 0}));
}

TEST(CameraFollow, WithoutATargetTheRigGoesOnTowardTheLastPoint) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.body->transform()->SetLocalPosition({10, 0, 0});
  world.Step(kStep);
  // The rig is only about 1 unit along by now, so reaching 10 proves that it kept the last target
  // point after the body went away.
  engine::Destroy(scene.body);
  world.Run(300, kStep);
  EXPECT_NEAR(scene.root->transform()->position().x, 10, 1e-3f);
}

TEST(CameraFollow, ARigWithoutATargetYetHoldsWhereItWasPlaced) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  // BuildCameraScene has already set a target, so it must be cleared before the first step or the
  // rig would start moving.
  scene.camera->target = nullptr;
  scene.root->transform()->SetLocalPosition({5, 2, 5});
  world.Run(50, kStep);
  // Guards against easing toward an unset goal: without a target ever seen, the rig must not slide
  // toward the origin.
  EXPECT_EQ(scene.root->transform()->position(), (Vector3{5, 2, 5}));
  scene.camera->target = scene.body->transform();  // written when the player's form appears
  world.Run(300, kStep);
  // The body stands at the origin, so the distance left equals the length of the rig's position.
  EXPECT_NEAR(scene.root->transform()->position().magnitude(), 0, 1e-3f);
}

TEST(CameraFollow, SmoothFollowSitsOnTheTargetAndTurnsWithItsHeading) {
  engine::World world;
  engine::ScriptedInput input;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->cameraStates = {State("Ship", 40)};
  // Runs the set-up first, so that the state list is in place before ChangeState looks for "Ship".
  world.Step(kStep);
  // The second argument switches on the smooth-follow mode that the rest of the test checks.
  scene.camera->ChangeState("Ship", true);
  // An offset that must have no effect: if it were added, the position check below would read y =
  // 6.
  scene.camera->targetPosOffset = {0, 5, 0};
  scene.body->transform()->SetLocalPosition({3, 1, 4});
  scene.body->transform()->SetLocalRotation(Quaternion::Euler(30, 90, 0));  // nose up, heading east
  input.SetAxis("Mouse X", 1);
  input.SetAxis("Mouse Y", 1);
  world.Step(kStep);
  EXPECT_EQ(scene.root->transform()->position(), (Vector3{3, 1, 4})) << "no easing, no offset";
  // The tilt is a fixed 10 degrees in this mode, neither the target's pitch of 30 nor anything
  // driven by the held "Mouse Y".
  EXPECT_LT(AngleBetween(scene.pivot->localRotation(), Quaternion::Euler(10, 0, 0)), 0.01f);
  // Position snaps but heading still eases: one step covers a tenth of the 90 degree turn.
  EXPECT_NEAR(AngleBetween(scene.root->transform()->rotation(), Quaternion::identity()), 9, 0.05f);
  world.Run(300, kStep);
  EXPECT_LT(AngleBetween(scene.root->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.05f)
      << "the heading, not the pitch";
  EXPECT_EQ(scene.camera->lookAngle, 0) << "no look input in this mode";
  EXPECT_NEAR(scene.view->fieldOfView, 40, 1e-3f) << "the framing still runs";
}

TEST(CameraFollow, SmoothFollowOfATargetPointingStraightUpKeepsWorldForward) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->isSmoothFollow = true;
  // Starts the rig turned away, so that ending at identity shows it really turned to world forward
  // and did not just stay put.
  scene.root->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // Pointing straight up, the target's forward has no horizontal part, so no heading can be taken
  // from it.
  scene.body->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  world.Run(300, kStep);
  EXPECT_LT(AngleBetween(scene.root->transform()->rotation(), Quaternion::identity()), 0.05f);
}
