// Camera projections against numbers worked out by hand on a 1280 x 720 screen, the main camera by
// tag, and the vehicle follow camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VehicleFollowCamera.h"

using namespace engine;

namespace {
// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class Cameras : public ::testing::Test {
 protected:
  // Each call adds another object named "cam", so a test can hold several cameras at once. The
  // rotation is in degrees.
  Camera* Make(Vector3 position, Vector3 euler, float fov) {
    auto* c = GameObject::Create("cam")->AddComponent<Camera>();
    c->transform()->SetPosition(position);
    c->transform()->SetEulerAngles(euler);
    c->fieldOfView = fov;
    return c;
  }
  // Built anew for each test, so cameras made by one test can't turn up in another's lists.
  World world;  // a fresh screen: 1280 x 720, aspect 16/9
};
}  // namespace

// The "low left" case in full: x is 0.5 - 5 / (2 x 5 x 16/9) = 0.21875 of 1280, which is 280; y is
// 0.5 - 2.5 / 10 = 0.25 of 720, which is 180. Screen y grows upward and z carries the depth in
// world units. A camera turned 90 degrees looks along +X with -Z on its right, so "turned right"
// lands where "right" does.
TEST_F(Cameras, WorldToScreenAndBackMatchHandComputedPoints) {
  struct Case {
    const char* name;
    Vector3 camPos, camEuler;
    float fov;
    bool ortho;
    Vector3 world, screen;
  };
  // fov 90: half height = depth; half width = depth x 16/9.
  const std::vector<Case> cases = {
      {"centre", {}, {}, 90, false, {0, 0, 10}, {640, 360, 10}},
      {"right", {}, {}, 90, false, {10, 0, 10}, {1000, 360, 10}},      // 0.5 + 10 / (2 x 10 x 16/9)
      {"up", {}, {}, 90, false, {0, 5, 10}, {640, 540, 10}},           // 0.5 + 5 / 20
      {"low left", {}, {}, 90, false, {-5, -2.5f, 5}, {280, 180, 5}},
      {"pitched 45 down at the origin", {0, 10, -10}, {45, 0, 0}, 60, false, {0, 0, 0}, {640, 360, 14.1421f}},
      // From (0,10,-10) the point (0,10,0) is 7.071 ahead and 7.071 up: 0.5 + 1 / (2 tan 30) of the height.
      {"pitched, above the view", {0, 10, -10}, {45, 0, 0}, 60, false, {0, 10, 0}, {640, 983.538f, 7.0711f}},
      {"turned right", {}, {0, 90, 0}, 90, false, {10, 0, -10}, {1000, 360, 10}},
      {"orthographic corner", {}, {}, 60, true, {8.8889f, 5, 3}, {1280, 720, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = Make(c.camPos, c.camEuler, c.fov);
    cam->orthographic = c.ortho;
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.01f);
    // The way back needs the depth in screen.z: without it a pixel stands for a whole ray.
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 0.01f);
    Vector3 vp = cam->WorldToViewportPoint(c.world);
    ExpectNear(vp, {c.screen.x / 1280, c.screen.y / 720, c.screen.z}, 1e-4f);
    // The matrices the renderer draws with agree with the point conversions.
    Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(c.world);
    // Viewport coordinates run from 0 to 1 and clip space from -1 to 1, so 0.78125 becomes 0.5625.
    EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4);
    EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4);
    // The camera stays in the world, switched off, so one camera is active at a time.
    cam->gameObject()->SetActive(false);
  }
}

TEST_F(Cameras, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Camera* cam = Make({}, {}, 90);
  Ray centre = cam->ScreenPointToRay({640, 360, 0});
  ExpectNear(centre.origin, {0, 0, 0.3f});
  ExpectNear(centre.direction, {0, 0, 1});
  Ray corner = cam->ScreenPointToRay({1280, 720, 0});
  ExpectNear(corner.direction, Vector3(16.0f / 9, 1, 1).normalized());
  // The origin lies 0.3 deep, not 0.3 along the ray, so the direction is scaled before it is
  // normalized.
  ExpectNear(corner.origin, Vector3(16.0f / 9, 1, 1) * 0.3f);
  // 0.78125 is 1000 / 1280, the "right" point of the table above: as far right as ahead.
  ExpectNear(cam->ViewportPointToRay({0.78125f, 0.5f, 0}).direction, Vector3(1, 0, 1).normalized());

  cam->orthographic = true;
  Ray flat = cam->ScreenPointToRay({0, 0, 0});
  // The orthographic half height is 5, so the lower left corner sits at x = -5 x 16/9, about
  // -8.89.
  ExpectNear(flat.origin, {-5 * 16.0f / 9, -5, 0.3f});
  ExpectNear(flat.direction, {0, 0, 1});  // parallel rays

  cam->orthographic = false;
  cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  EXPECT_NEAR(cam->aspect(), 640.0f / 720, 1e-5);
  // The right half starts at pixel 640 and is 640 wide, so its centre is 640 + 320 = 960.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 360, 10});
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -10}).z, -10, 1e-4) << "behind the camera: negative depth";
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* side = Make({}, {}, 60);
  EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras do not count";
  Camera* off = Make({}, {}, 60);
  off->gameObject()->SetTag("MainCamera");
  off->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* level = Make({}, {}, 60);
  level->gameObject()->SetTag("MainCamera");
  // The lower depth puts this camera ahead of the side camera in the list below, although it was
  // made later. The disabled one is left out altogether.
  level->depth = -1;
  EXPECT_EQ(Camera::main(), level);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{level, side}));
  level->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, VehicleFollowCameraSitsBehindAndSwingsRoundAfterTheTarget) {
  GameObject* bus = GameObject::Create("bus");
  auto* follow = GameObject::Create("chase")->AddComponent<VehicleFollowCamera>();
  follow->target = bus->transform();
  follow->SnapToTarget();
  ExpectNear(follow->transform()->position(), {0, 3, -8});
  // From (0, 3, -8) the direction (0, -2, 8) leads to (0, 1, 0), a point one unit above the
  // target's origin.
  EXPECT_NEAR(Vector3::Angle(follow->transform()->forward(), Vector3(0, -2, 8)), 0, 0.01f) << "looks at the target";

  bus->transform()->SetEulerAngles({0, 90, 0});
  world.Step(0.1f);
  EXPECT_NEAR(follow->transform()->eulerAngles().y, 27, 0.5f) << "a 0.3 share of the 90 degree turn";
  world.Run(100, 0.1f);
  // The bus now faces +X, so eight units behind it is x = -8; the long run lets the swing finish.
  ExpectNear(follow->transform()->position(), {-8, 3, 0}, 0.01f);
  follow->target = nullptr;
  world.Step(0.1f);
  ExpectNear(follow->transform()->position(), {-8, 3, 0}, 0.01f);  // no target: stays put
}
