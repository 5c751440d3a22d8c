// Keeping the camera in front of walls: one ray straight back from the pivot, then four side rays
// from each of five points along it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/transformer/CameraManager.h"

using namespace camtest;
using engine::Vector3;

namespace {

// A solid box (scaled unit cube) in world space.
struct Box {
  Vector3 center;
  Vector3 size;
  int layer = engine::Layers::Default;
  bool trigger = false;
};

void AddBox(const Box& b) {
  engine::GameObject* go = engine::GameObject::Create("Obstacle");
  go->layer = b.layer;
  go->transform()->SetLocalPosition(b.center);
  go->transform()->SetLocalScale(b.size);
  go->AddComponent<engine::BoxCollider>()->isTrigger = b.trigger;
}

struct WallCase {
  const char* name;
  std::vector<Box> boxes;
  float expectedZ;  // where the camera holder's local Z settles (wanted: -6)
};

// The rig sits at the origin facing +Z with no tilt, so the back ray runs from (0,0,0) to
// (0,0,-6) and the probe points are at z = 0, -1.5, -3, -4.5 and -6.
const Box kBackWall{{0, 0, -3.5f}, {10, 10, 1}};
Box SideBlock(float z, float x = 1) { return {{x, 0, z}, {1, 1, 0.4f}}; }  // its near face 0.5 from the ray

}  // namespace

TEST(CameraWalls, TableOfObstacles) {
  const std::vector<WallCase> cases = {
      {"open space keeps the wanted distance", {}, -6},
      {"a wall 3 units behind the pivot", {kBackWall}, -2},
      {"a wall on a layer the rays do not test",
       {{kBackWall.center, kBackWall.size, engine::Layers::Water}},
       -6},
      {"a trigger volume is no wall", {{kBackWall.center, kBackWall.size, engine::Layers::Default, true}}, -6},
      {"an obstacle beside the pivot only pulls the camera into it", {SideBlock(0)}, 0},
      {"an obstacle on the left", {SideBlock(0, -1)}, 0},
      {"an obstacle above the middle probe", {{{0, 1, -3}, {1, 1, 0.4f}}}, -2},
      {"the farthest probe with an obstacle decides", {SideBlock(-1.5f), SideBlock(-4.5f)}, -3},
      {"an obstacle just out of side-ray reach", {SideBlock(0, 1.6f)}, -6},
      {"the back ray wins over side obstacles", {kBackWall, SideBlock(-1.5f)}, -2},
  };
  for (const WallCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World world;
    auto scene = BuildCameraScene<CameraManager>();
    scene.camera->holdCamera = true;  // keep the pivot level
    scene.camera->ignoreLayers = engine::LayerMask::Of(engine::Layers::Default);
    for (const Box& b : tc.boxes) AddBox(b);
    world.Step(kStep);
    // Eased, not snapped: the first step covers a tenth of the way.
    EXPECT_NEAR(scene.holder->localPosition().z, -6 + (tc.expectedZ + 6) * 0.1f, 1e-4f);
    world.Run(300, kStep);
    EXPECT_NEAR(scene.holder->localPosition().z, tc.expectedZ, 1e-3f);
  }
}

TEST(CameraWalls, TheRaysFollowThePivotsTilt) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->holdCamera = true;
  scene.pivot->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));  // looking straight down
  AddBox({{0, 3.5f, 0}, {10, 1, 10}});  // a ceiling 3 units above: behind a downward-looking pivot
  world.Run(300, kStep);
  EXPECT_NEAR(scene.holder->localPosition().z, -2, 1e-3f);
}
