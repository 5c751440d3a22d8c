// The sea's looks that code drives: hulls riding the waves the renderer draws, and the foam a moving
// vessel leaves behind it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WakeEmitter.h"
#include "engine/render/WaveRider.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 32;

class SeaLook : public ::testing::Test {
 protected:
  // A sea with metre-high crests and a boat with a hull and its bow and stern points.
  void SetUp() override {
    GameObject* sea = GameObject::Create("Sea");
    auto material = Material::Create("sea", "Sea");
    // The wave figures are set on the material alone. The rider is never told them, so the height
    // it reports later has to come from here.
    material->SetFloat("_WaveHeight", 1.0f);
    material->SetFloat("_WaveLength", 12.0f);
    sea->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    boat = GameObject::Create("Boat");
    hull = GameObject::Create("Hull");
    hull->transform()->SetParent(boat->transform(), false);
    GameObject* bow = GameObject::Create("BowPoint");
    bow->transform()->SetParent(hull->transform(), false);
    // Bow and stern lie 10 units either side of the hull's centre, which agrees with the length of
    // 20 given to the rider.
    bow->transform()->SetLocalPosition({0, 0, 10});
    GameObject* stern = GameObject::Create("WakePoint");
    stern->transform()->SetParent(hull->transform(), false);
    stern->transform()->SetLocalPosition({0, 0, -10});
  }
  World world;
  GameObject* boat = nullptr;
  GameObject* hull = nullptr;
};

TEST_F(SeaLook, TheHullHeavesAndPitchesWithTheWavesTheRendererDraws) {
  auto* rider = boat->AddComponent<WaveRider>();
  rider->length = 20;
  rider->width = 6;
  // The extremes start far outside the possible range, so the first sample replaces them.
  float lowest = 1e9f, highest = -1e9f, steepest = 0;
  // 160 steps are five seconds, time for the swell to lift and lower the hull.
  for (int i = 0; i < 160; ++i) {
    world.Step(kFrame);
    // The waves move the hull's local transform and not the boat's, so code that steers the boat
    // never meets the heave in its position.
    const float y = hull->transform()->localPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    steepest = std::max(steepest, Quaternion::Angle(hull->transform()->localRotation(), Quaternion::identity()));
  }
  EXPECT_EQ(rider->waves().height, 1.0f) << "read from the sea's material";
  EXPECT_GT(highest - lowest, 0.2f) << "it rides up and down";
  EXPECT_LE(highest, 1.0f);
  EXPECT_GE(lowest, -1.0f);
  EXPECT_GT(steepest, 0.5f) << "and pitches or rolls";
  EXPECT_LT(steepest, 20.0f);
  EXPECT_EQ(boat->transform()->position(), Vector3::zero()) << "the vessel itself stays where it is";
}

TEST_F(SeaLook, AMovingVesselLeavesAWakeThatFadesWhenItStops) {
  auto* wake = boat->AddComponent<WakeEmitter>();
  wake->width = 6;
  wake->lifetime = 2;
  world.Step(kFrame);
  for (int i = 0; i < 64; ++i) {  // two seconds at 10 units per second
    // Each step moves 10 / 32 = 0.3125 units, and 64 of them bring the boat to z = 20.
    boat->transform()->SetPosition(boat->transform()->position() + Vector3{0, 0, 10 * kFrame});
    world.Step(kFrame);
  }
  const std::vector<WakeEmitter::Foam> sailing = wake->CurrentFoam();
  ASSERT_GE(sailing.size(), 5u) << "hull, bow wave and a trail";
  // The order of the list matters here: entry 0 is the band round the hull, entry 1 the bow wave,
  // and the trail follows.
  EXPECT_GT(sailing[1].strength, 0.3f) << "the bow wave at speed";
  // The boat is at 20 and its stern 10 behind, so the last piece must start below z = 10.
  EXPECT_LT(sailing.back().from.z, 0.0f + 20.0f - 10.0f) << "the trail lies behind the stern";
  // Three seconds exceed the foam's lifetime of two, so every piece dropped under way has expired
  // by the end.
  for (int i = 0; i < 96; ++i) world.Step(kFrame);  // three seconds standing still
  const std::vector<WakeEmitter::Foam> stopped = wake->CurrentFoam();
  EXPECT_EQ(stopped.size(), 1u) << "only the thin band round the hull is left";
  EXPECT_LT(stopped[0].strength, sailing[0].strength);
}

}  // namespace
}  // namespace engine
