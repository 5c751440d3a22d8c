// Hulls: the buoyancy's lift, the AI's helm orders by the target's place, and the reload that spaces
// the player's shots.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Cannon.h"
#include "game/naval/FLoatObjectScript.h"

using namespace engine;

TEST(Buoyancy, LiftIsGravityTimesDepthFactorLessTheDownForce) {
  World world;
  auto* floater = GameObject::Create("buoy")->AddComponent<FLoatObjectScript>();
  // At rest 0.1 above the surface with the default 0.2 threshold: half the lift of the surface.
  EXPECT_NEAR(floater->Lift(0.1f, 0, Vector3(0, -9.81f, 0)).y, 0.905f, 1e-5f);
  EXPECT_FLOAT_EQ(floater->forceFactor, 0.5f);
  EXPECT_EQ(floater->Lift(0.3f, 0, Vector3(0, -9.81f, 0)), Vector3::zero()) << "above the threshold: nothing";
  EXPECT_NEAR(floater->Lift(-0.2f, 0, Vector3(0, -9.81f, 0)).y, 2 * 9.81f - 4, 1e-4f) << "twice g a threshold deep";
  EXPECT_NEAR(floater->Lift(0, 2, Vector3(0, -9.81f, 0)).y, 9.81f * (1 - 0.25f) - 4, 1e-4f) << "damped when rising";
}

TEST(Buoyancy, AHullOfMassOneSettlesJustBelowTheSurface) {
  World world;
  GameObject* hull = GameObject::Create("hull");
  hull->transform()->SetPosition(Vector3(0, 1, 0));
  auto* body = hull->AddComponent<Rigidbody>();
  body->SetDrag(2);
  hull->AddComponent<FLoatObjectScript>();
  world.Run(600, 1.0f / 60);
  // Lift, down force and weight balance at a force factor of (9.81 + 4) / 9.81.
  EXPECT_NEAR(hull->transform()->position().y, -0.2f * (4 / 9.81f), 0.02f);
}

namespace {
struct HelmCase {
  const char* name;
  Vector3 target;  // relative to a ship at the origin heading +z
  float vertical, horizontal;
  bool attacking;
};
class Helm : public ::testing::TestWithParam<HelmCase> {};
}  // namespace

TEST_P(Helm, OrdersFollowTheTargetsPlace) {
  World world;
  GameObject* go = GameObject::Create("enemy");
  go->SetActive(false);
  go->AddComponent<Rigidbody>();
  go->AddComponent<FLoatObjectScript>();
  auto* hull = go->AddComponent<BattleShip>();
  hull->Type = BattleShip::ShipType::Enemy;
  auto* ai = go->AddComponent<AIBattleShip>();
  go->SetActive(true);
  GameObject* mark = GameObject::Create("target");
  mark->transform()->SetPosition(GetParam().target);
  ai->target = mark->transform();
  ai->Tick();
  EXPECT_EQ(hull->input.vertical, GetParam().vertical);
  EXPECT_EQ(hull->input.horizontal, GetParam().horizontal);
  EXPECT_EQ(hull->input.aiming, GetParam().attacking);
  EXPECT_EQ(hull->input.fire, GetParam().attacking);
  EXPECT_TRUE(hull->AIShipController);
}

INSTANTIATE_TEST_SUITE_P(AIBattleShip, Helm,
                         ::testing::Values(HelmCase{"FarAheadWeavesAtFullThrottle", {0, 0, 150}, 1, 1, false},
                                           HelmCase{"FarToPortTurnsPort", {-150, 0, 10}, 1, -1, false},
                                           HelmCase{"DirectlyBehindTurnsStarboard", {0, 0, -150}, 1, 1, false},
                                           HelmCase{"InsideAttackRangeStopsAndAttacks", {0, 0, 99.9f}, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AIBattleShip, WithoutATargetTheShipLiesStill) {
  World world;
  GameObject* go = GameObject::Create("ally");
  go->AddComponent<Rigidbody>();
  auto* hull = go->AddComponent<BattleShip>();
  auto* ai = go->AddComponent<AIBattleShip>();
  ASSERT_TRUE(ai->rangeCollider);
  EXPECT_TRUE(ai->rangeCollider->isTrigger());
  EXPECT_FLOAT_EQ(ai->rangeCollider->radius(), 50);
  world.Run(30);
  EXPECT_EQ(hull->input.vertical, 0);
  EXPECT_EQ(go->transform()->position().z, 0);
}

// The player's hull: a shot order within the reload is dropped, not remembered.
TEST(BattleShip, ReloadSpacesTheShots) {
  World world;
  GameObject* go = GameObject::Create("ship");
  go->SetActive(false);
  go->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* gun = GameObject::Create("gun");
  gun->transform()->SetParent(go->transform());
  auto* cannon = gun->AddComponent<Cannon>();
  cannon->burstCount = 0;  // orders only: nothing to fly
  auto* hull = go->AddComponent<BattleShip>();
  go->SetActive(true);
  engine::ScriptedInput input;
  auto pull = [&] {
    input.PressButton("Fire1");
    world.Step(1.0f / 60);
    input.ReleaseButton("Fire1");
    world.Step(1.0f / 60);
  };
  world.Run(60, 1.0f / 60);  // 1 s in
  pull();
  EXPECT_GT(hull->timer, 1) << "too early: no shot";
  world.Run(130, 1.0f / 60);  // past 3 s
  pull();
  EXPECT_LT(hull->timer, 0.1f) << "reloaded: fired";
}

TEST(BattleShip, FullThrottleSailsAheadAtTheDragBoundSpeed) {
  World world;
  GameObject* go = GameObject::Create("ship");
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(2);
  auto* hull = go->AddComponent<BattleShip>();
  hull->sailSpeed = 0.6f;
  hull->AIShipController = true;  // its input is set here, as the AI does
  hull->input.vertical = 1;
  world.Run(600, 1.0f / 60);
  // v = sailSpeed / (drag * step) once the drag takes what the throttle adds each step.
  EXPECT_NEAR(body->velocity().z, 0.6f / (2 * 0.02f), 0.5f);
  EXPECT_NEAR(hull->movementFactor, 1, 1e-3f);
}

// The rudder bites only with way on: at rest nothing turns; at full speed ahead the hull turns
// steerSpeed degrees per physics step once the rudder has settled.
TEST(BattleShip, RudderTurnsByTheWayOn) {
  World world;
  GameObject* go = GameObject::Create("ship");
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(2);
  auto* hull = go->AddComponent<BattleShip>();
  hull->AIShipController = true;
  hull->steerSpeed = 1.5f;
  hull->steerThreshold = 0.01f;  // shorter than a step: the rudder is at its order at once
  hull->input.horizontal = 1;
  world.Run(30, 0.02f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), go->transform()->forward(), Vector3::up()), 0, 1e-3f);

  hull->input.vertical = 1;
  hull->sailThreshold = 0.01f;
  world.Run(2, 0.02f);
  const float before = go->transform()->eulerAngles().y;
  world.Step(0.02f);
  float turned = go->transform()->eulerAngles().y - before;
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 1.5f, 0.05f);
}

// The engine hum rises with the eased throttle either way and stays in its band past it.
TEST(BattleShip, EngineHumFollowsTheThrottle) {
  struct Case {
    float throttle, pitch;
  };
  for (const Case c : {Case{0, 0.7f}, Case{1, 1.4f}, Case{-1, 1.4f}, Case{0.5f, 1.05f}, Case{3, 1.4f}})
    EXPECT_NEAR(BattleShip::EngineHumPitch(c.throttle), c.pitch, 1e-5f) << "throttle " << c.throttle;

  World world;
  GameObject* go = GameObject::Create("ship");
  go->SetActive(false);
  go->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* hum = go->AddComponent<AudioSource>();
  auto* hull = go->AddComponent<BattleShip>();
  hull->AIShipController = true;
  go->SetActive(true);
  world.Step(1.0f / 60);
  EXPECT_NEAR(hum->pitch, 0.7f, 1e-5f) << "idle";
  hull->input.vertical = 1;
  world.Run(300, 1.0f / 60);
  EXPECT_NEAR(hum->pitch, 1.4f, 1e-2f) << "flank";
}
