// How the ships look in play: the model's turrets follow where the guns aim, a hurt ship smokes and
// burns, and the view under the surface takes the colour of the water.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/DamageSmoke.h"
#include "game/naval/Health.h"
#include "game/naval/TurretAim.h"
#include "game/naval/UnderwaterLook.h"

namespace level_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The bearing (degrees, 0 ahead, 90 to starboard) a turret's house faces, seen from the hull.
float Bearing(const engine::Transform* turret) {
  const Vector3 f = turret->parent()->InverseTransformDirection(turret->forward());
  return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

TEST_F(LevelFlow, TheTurretsFollowTheGunsWithinTheirArcs) {
  Play(2, 0, 1);
  StartPlaying();
  GameObject* ship = GameObject::Find("Player/Ship1");
  ASSERT_TRUE(ship);
  auto* aim = ship->GetComponent<TurretAim>();
  ASSERT_TRUE(aim);
  ASSERT_EQ(aim->mounts().size(), 3u) << "the battleship's three turrets";
  engine::Transform* guns = aim->guns.get();
  ASSERT_TRUE(guns);
  // The guns laid on a bearing to starboard and a little up, as the aiming view would.
  const engine::Quaternion laid = engine::Quaternion::Euler(-10, 90, 0);
  for (int frame = 0; frame < 150; ++frame) {
    guns->SetRotation(ship->transform()->rotation() * laid);
    Frames(1);
  }
  const Vector3 gunsForward = guns->forward();
  for (const TurretAim::Mount& m : aim->mounts()) {
    SCOPED_TRACE(m.turret->gameObject()->name);
    // Forward and aft turrets alike come round to starboard, an aft one no further than its arc.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Bearing(m.turret.get()), 90), 0, 2);
    EXPECT_NEAR(m.elevation, 10, 1) << "the barrels raised with the guns";
  }
  EXPECT_EQ(guns->forward(), gunsForward) << "only the model turns: the guns are left as laid";
}

TEST_F(LevelFlow, EnemyTurretsTrainOnTheirTargetAndAHurtShipBurns) {
  Play(2, 0, 4);  // an escort under attack by enemy warships
  StartPlaying();
  // An enemy warship that has spotted the player.
  TurretAim* enemy = nullptr;
  for (TurretAim* t : engine::FindObjectsOfType<TurretAim>())
    if (!t->guns && !t->mounts().empty() && t->GetComponent<AIBattleShip>()) enemy = t;
  ASSERT_TRUE(enemy) << "an enemy ship with turrets";
  enemy->GetComponent<AIBattleShip>()->SetDefualtTarget(GameObject::Find("Player/Ship1")->transform());
  Seconds(8);
  Vector3 toward;
  ASSERT_TRUE(enemy->AimDirection(toward));
  const engine::Transform* turret = enemy->mounts()[0].turret.get();
  const Vector3 local = turret->parent()->InverseTransformDirection(toward);
  const float wanted = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
  EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(Bearing(turret), wanted)), 5);

  auto* smoke = enemy->GetComponent<DamageSmoke>();
  auto* health = enemy->GetComponent<Health>();
  ASSERT_TRUE(smoke && health && smoke->smoke);
  Frames(1);
  EXPECT_FALSE(smoke->smoke->activeSelf()) << "whole, it does not smoke";
  health->TakeDamage(health->CurrentHealth() * 0.6f, enemy->transform()->position());
  Frames(1);
  EXPECT_TRUE(smoke->smoke->activeSelf()) << "below half its hit points it burns";
}

TEST_F(LevelFlow, BelowTheSurfaceTheFogTakesTheWatersColourAndComesBackOnSurfacing) {
  Play(2, 0, 1);
  StartPlaying();
  engine::Camera* view = engine::Camera::main();
  ASSERT_TRUE(view && view->GetComponent<UnderwaterLook>());
  Frames(1);
  const engine::Color above = engine::RenderSettings::fogColor.get();
  const float light = engine::RenderSettings::ambientIntensity.get();
  engine::Light* sun = engine::RenderSettings::sun.get().get();
  ASSERT_TRUE(sun);
  const float daylight = sun->intensity;
  auto dive = [&](float depth) {
    // The view held at a depth after the rig has moved it this frame, as a diving camera would be.
    view->transform()->SetPosition({0, -depth, 0});
    view->GetComponent<UnderwaterLook>()->LateUpdate();
    return engine::RenderSettings::fogColor.get();
  };
  const engine::Color shallow = dive(2);
  const engine::Color deep = dive(40);
  EXPECT_TRUE(engine::RenderSettings::fog.get());
  EXPECT_GT(shallow.b, shallow.r) << "blue-green water, not the sky's grey";
  EXPECT_LT(deep.g + deep.b, shallow.g + shallow.b) << "darker at depth";
  EXPECT_LT(engine::RenderSettings::ambientIntensity.get(), light);
  EXPECT_LT(sun->intensity, daylight / 2) << "the seabed lit as at depth";
  view->transform()->SetPosition({0, 10, 0});
  view->GetComponent<UnderwaterLook>()->LateUpdate();
  EXPECT_EQ(engine::RenderSettings::fogColor.get(), above);
  EXPECT_EQ(engine::RenderSettings::ambientIntensity.get(), light);
  EXPECT_EQ(sun->intensity, daylight);
}

}  // namespace
}  // namespace level_test
