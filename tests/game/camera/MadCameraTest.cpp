// The climbing controller's camera: its own built-in limits and first state, the hit-kick offsets
// easing back, and touch look on phones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/transformer/mad/CameraManager.h"

using namespace camtest;
using engine::Vector2;

namespace {

// Runs the rest of the test's world as if on a 1280 x 720 phone.
struct PhoneScope {
  PhoneScope() {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Screen::SetSize(1280, 720);
  }
};

class MadCamera : public ::testing::Test {
 protected:
  engine::World world;
  engine::ScriptedInput input;
  CameraScene<MAD::CameraManager> scene = BuildCameraScene<MAD::CameraManager>();
};

}  // namespace

TEST_F(MadCamera, BuiltInStateAllowsLookingUpTo15Degrees) {
  input.SetAxis("Mouse Y", 1);
  world.Run(200, kStep);
  EXPECT_FLOAT_EQ(scene.camera->defualtState.minAngle, 15);
  EXPECT_FLOAT_EQ(scene.camera->defualtState.maxAngle, 60);
  EXPECT_FLOAT_EQ(scene.camera->tiltAngle, -15);
  input.SetAxis("Mouse Y", -1);
  world.Run(200, kStep);
  EXPECT_FLOAT_EQ(scene.camera->tiltAngle, 60);
}

TEST_F(MadCamera, SetUpSelectsNormal) {
  scene.camera->cameraStates = {State("Human", 30), State("Normal", 45)};
  world.Step(kStep);
  EXPECT_EQ(scene.camera->activeStateID, "Normal");
  EXPECT_FLOAT_EQ(scene.camera->activeState.cameraFov, 45);
}

TEST_F(MadCamera, AddedBuiltInNormalIsSelectedAtSetUp) {
  scene.camera->addDefualtAsNormal = true;
  world.Step(kStep);
  EXPECT_EQ(scene.camera->activeStateID, "Normal");
  EXPECT_FLOAT_EQ(scene.camera->activeState.minAngle, 15);
}

TEST_F(MadCamera, OffsetsEaseBackToRestAndKickTheView) {
  scene.camera->turnSmooth = 0;
  scene.camera->offsetY = 10;
  world.Step(kStep);
  // Read into this step's input first, then eased by step time x 12.
  EXPECT_FLOAT_EQ(scene.camera->y, 10);
  EXPECT_NEAR(scene.camera->offsetY, 10 * (1 - 0.24f), 1e-4f);
  world.Run(200, kStep);
  EXPECT_NEAR(scene.camera->offsetY, 0, 1e-4f);
  EXPECT_EQ(scene.camera->offsetX, 0);
}

namespace {
struct TouchCase {
  const char* name;
  // Fingers put down before the first frame and moved before the second.
  std::function<void(engine::ScriptedInput&)> down, move;
  float expectedX, expectedY;  // this step's look input after the second frame
  bool turned;                 // whether the second frame changed the yaw or the tilt
};
}  // namespace

// On a phone only the fingers turn the view; the screen is 1280 wide, so the look band starts
// above y = 426 (integer third of the width).
TEST(MadCameraTouch, TableOfTouchLook) {
  const std::vector<TouchCase> cases = {
      {"a finger dragged in the look band",
       [](engine::ScriptedInput& in) { in.TouchBegin({600, 500}); },
       [](engine::ScriptedInput& in) { in.TouchMove(0, {620, 490}); },
       2, -1, true},
      {"a finger dragged on the sticks holds the view",
       [](engine::ScriptedInput& in) { in.TouchBegin({600, 300}); },
       [](engine::ScriptedInput& in) { in.TouchMove(0, {640, 320}); },
       0, 0, false},
      {"exactly on the band's edge belongs to the sticks",
       [](engine::ScriptedInput& in) { in.TouchBegin({600, 400}); },
       [](engine::ScriptedInput& in) { in.TouchMove(0, {620, 426}); },
       0, 0, false},
      {"a finger resting in the look band turns nothing",
       [](engine::ScriptedInput& in) { in.TouchBegin({600, 500}); },
       [](engine::ScriptedInput&) {},
       0, 0, false},
      {"a lifted finger stops the look",
       [](engine::ScriptedInput& in) { in.TouchBegin({600, 500}); },
       [](engine::ScriptedInput& in) { in.TouchEnd(0); },
       0, 0, false},
      {"a later finger overrides an earlier one",
       [](engine::ScriptedInput& in) {
         in.TouchBegin({600, 500});
         in.TouchBegin({900, 600});
       },
       [](engine::ScriptedInput& in) {
         in.TouchMove(0, {610, 500});
         in.TouchMove(1, {900, 630});
       },
       0, 3, true},
      {"a drag on the sticks wins over a look drag",
       [](engine::ScriptedInput& in) {
         in.TouchBegin({600, 500});
         in.TouchBegin({100, 100});
       },
       [](engine::ScriptedInput& in) {
         in.TouchMove(0, {650, 500});
         in.TouchMove(1, {120, 100});
       },
       5, 0, false},
  };
  for (const TouchCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World local;
    PhoneScope phone;
    engine::ScriptedInput in;
    auto cam = BuildCameraScene<MAD::CameraManager>();
    cam.camera->turnSmooth = 0;
    cam.camera->tiltAngle = 30;
    in.SetAxis("Mouse X", 1);  // a phone has no mouse: ignored
    tc.down(in);
    local.Step(kStep);
    const float yaw = cam.camera->lookAngle, tilt = cam.camera->tiltAngle;
    tc.move(in);
    local.Step(kStep);
    EXPECT_FLOAT_EQ(cam.camera->x, tc.expectedX);
    EXPECT_FLOAT_EQ(cam.camera->y, tc.expectedY);
    EXPECT_EQ(cam.camera->lookAngle != yaw || cam.camera->tiltAngle != tilt, tc.turned);
  }
}

TEST_F(MadCamera, TheDesktopLooksWithTheMouseAndIgnoresFingers) {
  scene.camera->turnSmooth = 0;
  input.SetAxis("Mouse X", 1);
  input.TouchBegin({600, 300});
  world.Step(kStep);
  input.TouchMove(0, {700, 320});
  world.Step(kStep);
  EXPECT_FLOAT_EQ(scene.camera->x, 1);
  EXPECT_NEAR(scene.camera->lookAngle, 2 * 1.5f, 1e-4f);
}
