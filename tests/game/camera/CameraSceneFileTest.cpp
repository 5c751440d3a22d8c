// A camera rig authored in a scene file: the states, the target and the layers come from data.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/render/Camera.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/mad/CameraManager.h"

namespace {

// The reader matches field names exactly, so "useDefualtFov" must keep the spelling of the C++
// member. "Human" comes first because the test expects it to be active without a ChangeState call,
// and "Ship" gives no cameraFov, since it asks for the default. The target is named by its object,
// placed 10 units ahead of the rig so that following is visible.
constexpr const char* kRigScene = R"({
  "objects": [
    {"name": "Body", "transform": {"position": [0, 0, 10]}},
    {"name": "Camera Rig",
     "components": [{"type": "CameraManager", "fields": {
       "target": "Body", "underWaterValue": 2, "ignoreLayers": ["Default"], "turnSpeed": 2,
       "cameraStates": [
         {"id": "Human", "minAngle": 10, "maxAngle": 30, "pivotPosition": [0, 1.5, 0], "cameraZ": -4,
          "cameraFov": 45},
         {"id": "Ship", "minAngle": 5, "maxAngle": 50, "useDefualtFov": true, "cameraZ": -12}]}}],
     "children": [{"name": "Pivot", "children": [
       {"name": "Camera Holder", "transform": {"position": [0, 0, -6]}, "children": [
         {"name": "Main Camera", "tag": "MainCamera",
          "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]}]}]}]}
  ]
})";

}  // namespace

TEST(CameraSceneFile, AnAuthoredRigLoadsAndRuns) {
  // The process id keeps test processes running side by side from sharing one file.
  const auto file = std::filesystem::temp_directory_path() / ("naval_camera_rig_scene_" + std::to_string(::getpid()) + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << kRigScene;
  engine::World world;
  // The callback holds the path by reference, so it must not outlive this test; ClearRegistry
  // below drops it once the scene has loaded.
  engine::SceneManager::Register("CameraRigFile", 0, [&](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadFile(file, scene);
  });
  ASSERT_TRUE(world.LoadSceneNow("CameraRigFile"));
  engine::SceneManager::ClearRegistry();
  std::filesystem::remove(file);

  CameraManager* camera = CameraManager::singelton();
  // The component was made by the loader, so the static accessor is the way to reach it, and the
  // later lines dereference it.
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->cameraStates.size(), 2u);
  EXPECT_TRUE(camera->cameraStates[1].useDefualtFov);
  EXPECT_FLOAT_EQ(camera->underWaterValue, 2);

  world.Run(300, 0.02f);
  EXPECT_EQ(camera->activeStateID, "Human");
  EXPECT_NEAR(engine::Camera::main()->fieldOfView, 45, 1e-3f);
  // The holder eases from its authored -6 to the state's -4.
  EXPECT_NEAR(camera->cameraTrans->localPosition().z, -4, 1e-3f);
  EXPECT_NEAR(camera->transform()->position().z, 10, 1e-3f) << "follows the authored target";

  camera->ChangeState("Ship");
  world.Run(300, 0.02f);
  // The view widens from 45 back to 60, showing that the previous state's value is not carried
  // over.
  EXPECT_NEAR(engine::Camera::main()->fieldOfView, 60, 1e-3f) << "the built-in field of view";
  EXPECT_NEAR(camera->cameraTrans->localPosition().z, -12, 1e-3f);
}

TEST(CameraSceneFile, TheClimbingTwinIsKnownByItsDottedName) {
  // The lookup is by the string that scene files use, and the checks need no World or instance
  // because they read only type information.
  const engine::TypeInfo* twin = engine::TypeRegistry::Find("MAD.CameraManager");
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->IsA(MAD::CameraManager::StaticType()));
  EXPECT_NE(twin->FindField("states"), nullptr);
  EXPECT_NE(twin->FindField("cameraStates"), nullptr) << "the shared rig's fields";
  EXPECT_EQ(twin->FindField("isSmoothFollow"), nullptr) << "no smooth-follow mode";
}
