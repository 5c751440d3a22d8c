// The city levels of the first mode: the warship stays in port and the level hands the player one
// of the city's craft, which the chase camera and the mini map follow and the controls drive.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/VehicleFollowCamera.h"
#include "engine/ui/MiniMap.h"
#include "game/naval/HarbourCraft.h"

namespace level_test {
namespace {

using engine::GameObject;

// The object at `path` whether it is switched on or off (the scene's search sees only active ones);
// its root must be on.
GameObject* At(const std::string& path) {
  const size_t slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Switched off, or under a root that is (which the scene's search cannot see).
bool Off(const std::string& path) {
  GameObject* go = At(path);
  return !go || !go->activeInHierarchy();
}

struct CityCase {
  int mode, level;
  const char* craft;  // the object that becomes PlayerMain, or null: the warship stays
  int ship = 1;       // the ship chosen before: a city level hands out its craft whatever it is
};

class CityLevel : public LevelFlow, public ::testing::WithParamInterface<CityCase> {};

TEST_P(CityLevel, TheLevelHandsThePlayerItsCraft) {
  const CityCase& c = GetParam();
  Play(c.mode, 0, c.level, true, c.ship);
  GameObject* city = At("World/City");
  GameObject* player = level().Ships[0]->transform()->parent()->gameObject();
  ASSERT_TRUE(city && player);
  if (!c.craft) {
    // Not a city level: the warship sails, under its own camera, as always.
    EXPECT_FALSE(city->activeSelf());
    EXPECT_EQ(level().PlayerMain.get(), player);
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_TRUE(At("Player/Ship" + std::to_string(c.ship))->activeInHierarchy());
    return;
  }
  GameObject* craft = At(c.craft);
  ASSERT_TRUE(craft);
  EXPECT_TRUE(city->activeSelf());
  EXPECT_TRUE(craft->activeInHierarchy());
  EXPECT_EQ(level().PlayerMain.get(), craft);
  // Only the level's own craft is out; the warship, its radar and its controls stay in port.
  for (const char* other : {"World/City/Vehicles/Bus", "World/City/Vehicles/Limo", "World/City/Vehicles/Car"}) {
    if (std::string(other) == c.craft) continue;
    EXPECT_FALSE(At(other)->activeSelf()) << other;
  }
  EXPECT_FALSE(player->activeInHierarchy());
  EXPECT_TRUE(Off("Radar"));
  EXPECT_TRUE(Off("CameraRig"));
  EXPECT_TRUE(Off("Canvas/HUD/TransformerHUD"));
  EXPECT_TRUE(Off("Canvas/HUD/PlayerHealth"));
  // It starts at the level's spawn point, the chase camera and the mini map on it.
  const engine::Vector3 spawn = level().CurrentRecord()->SpawnPoint->position();
  EXPECT_LT(engine::Vector3::Distance(craft->transform()->position(), spawn), 1.5f);
  engine::Camera* view = engine::Camera::main();
  ASSERT_TRUE(view);
  auto* chase = view->GetComponent<engine::VehicleFollowCamera>();
  ASSERT_TRUE(chase) << "the city's chase camera is the view";
  EXPECT_EQ(chase->target.get(), craft->transform());
  EXPECT_EQ(At("Canvas/HUD/MiniMap")->GetComponent<engine::MiniMap>()->target.get(), craft->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CityLevel,
    ::testing::Values(CityCase{1, 2, "World/City/Vehicles/Bus"}, CityCase{1, 4, "World/City/Vehicles/Limo"},
                      CityCase{1, 6, "World/City/Vehicles/Car"}, CityCase{1, 8, "World/City/Vehicles/Bus"},
                      CityCase{1, 4, "World/City/Vehicles/Limo", 2}, CityCase{1, 6, "World/City/Vehicles/Car", 5},
                      CityCase{1, 3, nullptr}, CityCase{2, 2, nullptr}, CityCase{2, 6, nullptr}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level) +
                                      "Ship" + std::to_string(info.param.ship); });

// The craft answers the battleship's controls: ahead to its top speed along the channel, the helm
// turning it only with way on.
TEST_F(CityLevel, TheCraftSailsAndSteersByThePlayersControls) {
  Play(1, 0, 2);
  StartPlaying();
  GameObject* bus = At("World/City/Vehicles/Bus");
  ASSERT_TRUE(bus);
  auto* craft = bus->GetComponent<HarbourCraft>();
  ASSERT_TRUE(craft);
  engine::ScriptedInput input;
  input.SetAxis("Horizontal", 1);
  Seconds(2);
  const float yawAtRest = bus->transform()->eulerAngles().y;
  EXPECT_NEAR(craft->Speed(), 0, 0.5f) << "the helm alone does not move it";
  input.SetAxis("Horizontal", 0);
  input.SetAxis("Vertical", 1);
  const engine::Vector3 start = bus->transform()->position();
  Seconds(8);
  EXPECT_NEAR(craft->Speed(), craft->topSpeed, 0.1f * craft->topSpeed);
  EXPECT_GT(bus->transform()->position().z - start.z, 50) << "it ran down the channel";
  input.SetAxis("Horizontal", 1);
  Seconds(1);
  const float turned = bus->transform()->eulerAngles().y - yawAtRest;
  EXPECT_GT(turned, 10) << "with way on the helm turns it to starboard";
  EXPECT_LT(turned, 60);
}

}  // namespace
}  // namespace level_test
