// The level's follow camera in play: the vessel that enters the level takes the camera rig, which
// waits behind it under the instruction and then rides behind it as the player sails.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/state/cutSceneScript.h"
#include "game/transformer/CameraManager.h"

namespace level_test {
namespace {

using engine::GameObject;
using engine::Vector3;

struct LevelCase {
  const char* name;
  int mode;
  int level;
};

class LevelCamera : public LevelFlow, public ::testing::WithParamInterface<LevelCase> {
 protected:
  // How far the camera sits ahead (+) or behind (-) the vessel along its heading, and how far apart.
  static float Along(const engine::Transform* ship, const engine::Transform* camera) {
    return Vector3::Dot(camera->position() - ship->position(), ship->forward());
  }
  static float Apart(const engine::Transform* ship, const engine::Transform* camera) {
    return Vector3::Distance(camera->position(), ship->position());
  }
};

TEST_P(LevelCamera, RidesBehindTheVesselUnderScriptedInput) {
  Play(GetParam().mode, 0, GetParam().level);
  GameObject* ship = GameObject::Find("Player/Ship1");
  ASSERT_TRUE(ship && ship->activeInHierarchy());
  // One camera fills the screen in play, the rig's; the radar's draws into a corner of the HUD and
  // a level's opening cutscene brings its own for a few seconds.
  int fullScreen = 0;
  for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>())
    if (c->rect.z >= 1 && c->rect.w >= 1 && !c->GetComponentInParent<cutSceneScript>()) ++fullScreen;
  ASSERT_EQ(fullScreen, 1) << "one view: the rig's";
  engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->rect.z >= 1 && view->rect.w >= 1) << "the main camera is the full view";
  CameraManager* rig = CameraManager::singelton();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->target.get(), ship->transform()) << "the vessel in play took the camera";
  EXPECT_EQ(rig->activeStateID, "Ship");
  const engine::Transform* cam = view->transform();

  // Frozen under the instruction, the camera already waits behind the vessel, wherever the level is.
  EXPECT_LT(Along(ship->transform(), cam), -10);
  EXPECT_LT(Apart(ship->transform(), cam), 30);

  StartPlaying();
  engine::ScriptedInput input;
  input.SetAxis("Vertical", 1);  // full ahead
  const Vector3 camStart = cam->position();
  const Vector3 shipStart = ship->transform()->position();
  for (int frame = 0; frame < static_cast<int>(4 / kStep); ++frame) {
    Frames(1);
    ASSERT_LT(Along(ship->transform(), cam), -5) << "frame " << frame << ": the camera stays behind";
    ASSERT_LT(Apart(ship->transform(), cam), 40) << "frame " << frame << ": the camera keeps up";
    ASSERT_GT(cam->position().y, 1) << "frame " << frame << ": above the water";
  }
  const float sailed = Vector3::Distance(ship->transform()->position(), shipStart);
  EXPECT_GT(sailed, 40) << "the vessel sailed";
  EXPECT_GT(Vector3::Distance(cam->position(), camStart), sailed * 0.8f) << "and the camera came along";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCamera,
                         ::testing::Values(LevelCase{"FirstPatrol", 1, 1},
                                           // Far out on the map: the camera must not fly there.
                                           LevelCase{"SmugglerChase", 1, 7},
                                           LevelCase{"FirstStrike", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
