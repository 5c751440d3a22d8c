// The mini map places markers by the objects' positions around its target and takes them off at
// once or at the end of the frame, as ships sink and checkpoints are passed.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/MiniMapItem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A 200 x 200 map showing 100 world units across (2 map units per world unit), following a boat
// at (50, 0, 50).
struct MapHud : test::Hud {
  MapHud() {
    map = MakeBox(MakeCanvas(), "MiniMap", {250, 150}, {200, 200})->AddComponent<MiniMap>();
    map->worldSize = 100;
    boat = GameObject::Create("Boat");
    boat->transform()->SetPosition({50, 0, 50});
    map->SetTarget(boat);
  }
  GameObject* Thing(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
  }
  const MiniMap::Marker* MarkerOf(const GameObject* go) {
    for (const MiniMap::Marker& m : map->markers())
      if (m.object.get() == go) return &m;
    return nullptr;
  }
  MiniMap* map;
  GameObject* boat;
};

}  // namespace

TEST(MiniMaps, MarkersSitWhereTheirObjectsAreAroundTheTarget) {
  struct Case {
    const char* name;
    Vector3 at;
    float targetYaw;  // degrees
    bool rotate, circular, clamp;
    Vector2 expected;
    bool onBorder, shown;
  };
  const std::vector<Case> cases = {
      {"ahead and to the right, north up", {60, 0, 70}, 0, false, false, true, {20, 40}, false, true},
      {"heading east, rotating: east is up", {60, 0, 50}, 90, true, false, true, {0, 20}, false, true},
      {"heading east, north up: east is right", {60, 0, 50}, 90, false, false, true, {20, 0}, false, true},
      {"beyond the edge: on the border", {150, 0, 50}, 0, false, false, true, {100, 0}, true, true},
      {"beyond the edge, not clamped: hidden", {150, 0, 50}, 0, false, false, false, {100, 0}, true, false},
      {"round map: clamped to the circle", {110, 0, 110}, 0, false, true, true, {70.7107f, 70.7107f}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapHud hud;
    hud.boat->transform()->SetEulerAngles({0, c.targetYaw, 0});
    hud.map->rotateWithTarget = c.rotate;
    hud.map->circular = c.circular;
    hud.map->clampToBorder = c.clamp;
    GameObject* ship = hud.Thing("Ship", c.at);
    GameObject* marker = hud.map->AddMarker(ship, "ship", Color::red());
    hud.Step();
    const MiniMap::Marker* m = hud.MarkerOf(ship);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(m->position.y, c.expected.y, 1e-3f);
    EXPECT_EQ(m->onBorder, c.onBorder);
    EXPECT_EQ(marker->activeSelf(), c.shown);
    // The marker is an ordinary UI image under the map, drawn where the map says.
    EXPECT_EQ(marker->GetComponent<Image>()->sprite, "ship");
    const UIRect mapRect = hud.map->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(marker->GetComponent<RectTransform>()->ScreenRect().center().x, mapRect.center().x + c.expected.x, 1e-3f);
  }
}

TEST(MiniMaps, RemovalAtOnceOrAtTheEndOfTheFrame) {
  MapHud hud;
  GameObject* enemy = hud.Thing("Enemy", {60, 0, 60});
  GameObject* crate = hud.Thing("Crate", {40, 0, 40});
  GameObject* enemyMarker = hud.map->AddMarker(enemy);
  Ref<GameObject> enemyMarkerRef = enemyMarker;
  hud.map->AddMarker(crate);
  hud.Step();

  // A sinking ship: "not immediately" leaves the marker up for the rest of this frame.
  hud.map->RemoveMarker(enemy, false);
  EXPECT_TRUE(hud.map->HasMarker(enemy));
  EXPECT_TRUE(enemyMarker->activeSelf());
  hud.Step();
  EXPECT_FALSE(hud.map->HasMarker(enemy));
  EXPECT_FALSE(enemyMarkerRef);  // the marker object is gone too

  // A towed crate: gone at once.
  hud.map->RemoveMarker(crate, true);
  EXPECT_FALSE(hud.map->HasMarker(crate));
  EXPECT_EQ(hud.map->markers().size(), 0u);
  hud.map->RemoveMarker(crate, true);  // again: nothing to do
}

TEST(MiniMaps, FadingMarkersAndObjectsThatComeAndGo) {
  MapHud hud;
  hud.map->fadeOutTime = 1;
  GameObject* soldier = hud.Thing("Soldier", {55, 0, 55});
  GameObject* marker = hud.map->AddMarker(soldier, "", {1, 1, 1, 0.8f});
  hud.map->RemoveMarker(soldier, false);
  for (int i = 0; i < 5; ++i) hud.world.Step(0.1f);
  EXPECT_NEAR(marker->GetComponent<Image>()->color.a, 0.4f, 1e-4f);  // half faded
  hud.map->AddMarker(soldier, "", {1, 1, 1, 0.8f});                  // back before it went
  hud.world.Step(0.1f);
  EXPECT_NEAR(marker->GetComponent<Image>()->color.a, 0.8f, 1e-4f);

  // Inactive objects (checkpoints not yet reached) are hidden; destroyed ones drop off.
  soldier->SetActive(false);
  hud.Step();
  EXPECT_FALSE(marker->activeSelf());
  soldier->SetActive(true);
  hud.Step();
  EXPECT_TRUE(marker->activeSelf());
  Destroy(soldier);
  hud.Step();
  hud.Step();
  EXPECT_FALSE(hud.map->HasMarker(soldier));
  EXPECT_TRUE(hud.map->markers().empty());
}

TEST(MiniMaps, ItemsOnWorldObjectsShowThemselvesAndLeaveOnRequest) {
  MapHud hud;
  GameObject* checkpoint = hud.Thing("Checkpoint", {50, 0, 90});
  auto* item = checkpoint->AddComponent<MiniMapItem>();
  item->sprite = "flag";
  item->color = Color::yellow();
  hud.Step();
  ASSERT_TRUE(hud.map->HasMarker(checkpoint));
  EXPECT_NEAR(hud.MarkerOf(checkpoint)->position.y, 80, 1e-3f);
  EXPECT_EQ(hud.MarkerOf(checkpoint)->color, Color::yellow());
  item->DestroyItem(true);
  EXPECT_FALSE(hud.map->HasMarker(checkpoint));
}
