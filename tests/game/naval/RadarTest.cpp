// The radar: blips near the player, rim markers for what lies beyond its range.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/naval/Radar.h"
#include "game/naval/RadarObject.h"
#include "game/transformer/Character.h"

using namespace engine;

namespace {
// The look is assigned while the object is inactive, so the radar object already has it when it is
// activated.
RadarObject* Track(const char* name, Vector3 at, GameObject* look) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->SetActive(false);
  auto* tracked = go->AddComponent<RadarObject>();
  tracked->radarPrefab = look;
  go->SetActive(true);
  return tracked;
}
}  // namespace

// The offsets are taken from the player at (100, 0, 100). The near object is 29.9 units away, just
// within the range of 30; the far one is offset by (0, -20, 40), about 44.7 units, and belongs on
// the rim.
TEST(Radar, ABlipBeyondRangeSitsOnTheRimInItsDirection) {
  World world;
  auto* radar = GameObject::Create("radar")->AddComponent<Radar>();
  GameObject* player = GameObject::Create("player");
  player->transform()->SetPosition(Vector3(100, 0, 100));
  // In this test the Character's currentController is what links the radar to the player; the
  // radar itself is handed nothing.
  GameObject::Create("machine")->AddComponent<Character>()->currentController = player;
  GameObject* look = GameObject::Create("blip");
  look->SetActive(false);
  RadarObject* near = Track("near", Vector3(100, 0, 129.9f), look);
  RadarObject* far = Track("far", Vector3(100, -20, 140), look);  // 40 ahead, 20 below
  RadarObject* gone = Track("gone", Vector3(0, 0, 0), look);
  world.Step(1.0f / 60);
  ASSERT_EQ(radar->trackObjects.size(), 3u);
  ASSERT_TRUE(near->onRadar && far->onBorder);

  gone->gameObject()->SetActive(false);  // off the radar for good; the pairs stay aligned
  world.Step(1.0f / 60);
  // Stops the test unless two pairs remain, since index 1 is read next. That index must still give
  // the far object's own blip and marker in both lists.
  ASSERT_EQ(radar->radarObjects.size(), 2u);
  EXPECT_EQ(radar->radarObjects[1].get(), far->onRadar.get());
  EXPECT_EQ(radar->borderObjects[1].get(), far->onBorder.get());

  EXPECT_EQ(radar->transform()->position(), Vector3(100, 180, 100)) << "the rig hovers over the player";
  EXPECT_TRUE(near->onRadar->activeSelf());
  EXPECT_FALSE(near->onBorder->activeSelf());
  EXPECT_FALSE(far->onRadar->activeSelf());
  ASSERT_TRUE(far->onBorder->activeSelf());
  // Taken from the player, not from the rig 180 units above. The direction keeps its height: -20 /
  // 44.7 is about -0.447, which puts the marker about 12.5 units below the player.
  const Vector3 rim = far->onBorder->transform()->position() - player->transform()->position();
  EXPECT_NEAR(rim.magnitude(), 28, 1e-3f) << "2 units inside the range";
  EXPECT_NEAR(rim.normalized().y, -20 / Vector3(0, -20, 40).magnitude(), 1e-4f) << "below the player, as the ship is";
}
