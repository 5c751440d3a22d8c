// The scene fog thickens while the camera is below the water line.
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/transformer/CameraManager.h"

using namespace camtest;

namespace {
struct FogCase {
  const char* name;
  float height;  // of the rig, the pivot and the camera (the rig stays level)
  float expectedDensity;
};
}  // namespace

TEST(CameraFog, TableOfHeightsAgainstTheWaterLine) {
  // The first three rows pin the default water line, since underWaterValue is not set here: 4
  // still counts as above and 3.99 as below, so the comparison must be strict.
  const std::vector<FogCase> cases = {
      {"well above", 20, CameraManager::kFogDensityAbove},
      {"exactly at the water line counts as above", 4, CameraManager::kFogDensityAbove},
      {"just below", 3.99f, CameraManager::kFogDensityBelow},
      {"deep below", -30, CameraManager::kFogDensityBelow},
  };
  for (const FogCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World world;
    auto scene = BuildCameraScene<CameraManager>();
    // Holding the camera keeps look input out of the measured height.
    scene.camera->holdCamera = true;
    scene.camera->cameraTransform = scene.view->transform();
    scene.root->transform()->SetLocalPosition({0, tc.height, 0});
    // The body sits at the rig's own height, so following it in this step cannot lift or lower the
    // camera. With the body left at 0, the "exactly at the water line" row would drift off 4.
    scene.body->transform()->SetLocalPosition({0, tc.height, 0});
    world.Step(kStep);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, tc.expectedDensity);
  }
}

TEST(CameraFog, FollowsTheCameraAcrossTheWaterLine) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->cameraTransform = scene.view->transform();
  // Moves the water line from its default to 0, midway between the two body heights used below.
  scene.camera->underWaterValue = 0;
  scene.body->transform()->SetLocalPosition({0, -10, 0});
  // Long enough for the easing to finish: a tenth of the gap closes per step, so after 300 steps
  // practically nothing of the 10 units remains. The fog must switch from the camera's travel
  // alone, as nothing else changes.
  world.Run(300, kStep);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, CameraManager::kFogDensityBelow);
  scene.body->transform()->SetLocalPosition({0, 10, 0});
  world.Run(300, kStep);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, CameraManager::kFogDensityAbove);
}

TEST(CameraFog, WithoutAMeasuredTransformTheMainCameraIsMeasured) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  // cameraTransform stays unset here, unlike in the other tests, so the below-water density can
  // only come from measuring the fallback camera, which hangs level with the rig at -5.
  scene.camera->holdCamera = true;
  scene.root->transform()->SetLocalPosition({0, -5, 0});
  scene.body->transform()->SetLocalPosition({0, -5, 0});
  world.Step(kStep);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, CameraManager::kFogDensityBelow);
}

TEST(CameraFog, SmoothFollowLeavesTheFogAlone) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->isSmoothFollow = true;
  scene.camera->cameraTransform = scene.view->transform();
  // At -5 the target is below the default line, so the normal mode would write the below-water
  // density.
  scene.body->transform()->SetLocalPosition({0, -5, 0});
  // A marker written before the run; the check fails if any of the ten steps overwrites it.
  engine::RenderSettings::fogDensity = 0.5f;
  world.Run(10, kStep);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.5f);
}
