// Projectiles: the cannon's burst timing, the launcher's ballistic speed, a missile's delayed
// explosion and direct hit, a shell's area damage.
#include <gtest/gtest.h>

#include <cmath>

#include "NavalFixtures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/BulletTime.h"
#include "game/naval/Cannon.h"
#include "game/naval/Health.h"
#include "game/naval/HomingMissile.h"
#include "game/naval/Launcher.h"
#include "game/naval/Missile.h"
#include "game/naval/ProjectileHits.h"
#include "game/naval/missileL.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {
// At 0.01 s a step, the step counts below read as hundredths of a second: Run(300, kFrame) is 3 s,
// Run(790, kFrame) is 7.9 s.
constexpr float kFrame = 1.0f / 100;

// A target on the "Body" layer with one solid collider and `hp` hit points.
Health* Target(const char* name, Vector3 at, float hp, const char* tag = "Untagged") {
  GameObject* go = GameObject::Create(name);
  // The object stays inactive until its layer, tag, collider size and hit points are set, so
  // activation finds them all in place. Keep SetActive(true) last when adding a setting.
  go->SetActive(false);
  go->SetLayer(Layers::Body);
  go->SetTag(tag);
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
  auto* health = go->AddComponent<Health>();
  health->SetStartingHealth(hp);
  go->SetActive(true);
  return health;
}
// Has no Health, so a test can use it as a contact without it taking damage. The layer tells the
// sea from a plain sensing volume, and a caller can clear the trigger flag to get a solid body.
GameObject* Trigger(const char* name, Vector3 at, int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  return go;
}
}  // namespace

// On level ground v² = g·R / sin(2θ). For 40 units at 45 degrees that is 9.81 · 40 / 1 = 392.4, so
// v is about 19.81. Gravity goes in with its sign, as a negative y value.
TEST(Launcher, Speed45DegreesOver40UnitsIsRootOf392Point4) {
  EXPECT_NEAR(Launcher::LaunchSpeed(40, 45, -9.81f), std::sqrt(392.4f), 1e-3f);
  EXPECT_NEAR(Launcher::LaunchSpeed(40, 45, -9.81f), 19.81f, 0.01f);
}

// Shots are detected from outside the cannon: whenever the number of rigidbodies grows, the loop
// notes the time. The 100 steps cover a full second, well past the 0.6 s burst, so a fourth shot
// would show up in the count as well.
TEST(Cannon, ABurstOfThreeShotsAt0_3SecondSpacing) {
  World world;
  GameObject* shellTemplate = GameObject::Create("shell");
  shellTemplate->SetActive(false);
  shellTemplate->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* cannon = GameObject::Create("gun")->AddComponent<Cannon>();
  cannon->cannonProjectile = shellTemplate->GetComponent<Rigidbody>();
  cannon->burstCount = 3;
  std::vector<float> shots;
  size_t seen = 0;
  cannon->Fire(Vector3(0, 0, 100));
  for (int i = 0; i < 100; ++i) {
    // Passing true includes inactive objects, so the sleeping template is counted. That keeps
    // size() at 1 or more, and the unsigned subtraction below cannot wrap round.
    auto copies = FindObjectsOfType<Rigidbody>(true);
    if (copies.size() - 1 > seen) {  // the template is one of them
      seen = copies.size() - 1;
      // The time is taken before the step, so i steps have passed. Two copies appearing in the
      // same frame would add one entry, which the count of three would then reveal.
      shots.push_back(static_cast<float>(i) * kFrame);
    }
    world.Step(kFrame);
  }
  // This must stop the test on failure, because the next checks index shots[1] and shots[2]. They
  // compare differences, so a delay before the first shot does not matter.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[1] - shots[0], 0.3f, 0.015f);
  EXPECT_NEAR(shots[2] - shots[0], 0.6f, 0.025f);
}

TEST(Missile, AGrazeArmsTheFuseAndADirectHitCancelsIt) {
  World world;
  GameManager::Instance().DifficultyLevel = 1;
  GameObject* missile = GameObject::Create("missile");
  const ObjectId missileId = missile->id();  // the object itself is gone by the end
  missile->SetActive(false);
  auto* warhead = missile->AddComponent<Missile>();
  warhead->EnemyDamageMedium = 20;
  missile->SetActive(true);
  world.Step(kFrame);  // Start picks the medium pair
  EXPECT_EQ(warhead->enemyDamage, 20);
  Health* near = Target("bystander", Vector3(5, 0, 0), 100);
  Health* enemy = Target("enemy", Vector3(500, 0, 0), 100, "Enemy");
  GameObject* rock = Trigger("rock", Vector3(0, 0, 0));
  rock->GetComponent<BoxCollider>()->SetIsTrigger(false);
  warhead->OnTriggerEnter(rock->GetComponent<Collider>());  // a graze: nothing yet
  EXPECT_EQ(near->CurrentHealth(), 100);
  world.Run(300, kFrame);  // 3 s later it strikes the enemy
  warhead->OnTriggerEnter(enemy->GetComponent<Collider>());
  EXPECT_EQ(enemy->CurrentHealth(), 80);
  world.Run(600, kFrame);
  EXPECT_EQ(near->CurrentHealth(), 100) << "the fuse never ran";
  EXPECT_EQ(Object::Resolve(missileId), nullptr);
}

// One target stands on either side of the 15-unit blast radius, at 10 and at 40 units, so a single
// explosion checks both the damage and its reach.
TEST(Missile, TheSeaAloneSetsItOffEightSecondsLaterFor10EachAround) {
  World world;
  GameManager::Instance().DifficultyLevel = 0;
  GameObject* missile = GameObject::Create("missile");
  auto* warhead = missile->AddComponent<Missile>();
  Health* near = Target("near", Vector3(10, 0, 0), 100);
  Health* far = Target("far", Vector3(40, 0, 0), 100);
  GameObject* sea = Trigger("sea", Vector3(0, -5, 0), Layers::Water);
  GameObject* volume = Trigger("range", Vector3(0, 0, 0));
  warhead->OnTriggerEnter(volume->GetComponent<Collider>());  // a sensing volume is passed through
  warhead->OnTriggerEnter(sea->GetComponent<Collider>());
  // 790 steps end at 7.9 s and the next 20 at 8.1 s, so the two health checks bracket the 8 s fuse
  // with a tenth of a second to spare on both sides.
  world.Run(790, kFrame);
  EXPECT_EQ(near->CurrentHealth(), 100);
  world.Run(20, kFrame);
  EXPECT_EQ(near->CurrentHealth(), 90);
  EXPECT_EQ(far->CurrentHealth(), 100) << "beyond 15 units";
}

TEST(BulletTime, TwoContactsInOneFrameBurstTwice) {
  World world;
  auto* shell = GameObject::Create("shell")->AddComponent<BulletTime>();
  const ObjectId shellId = shell->id();  // the shell itself is gone by the end
  Health* hull = Target("hull", Vector3(3, 0, 0), 100, "Enemy");
  GameObject* sea = Trigger("sea", Vector3(0, -5, 0), Layers::Water);
  world.Step(kFrame);
  shell->OnTriggerEnter(hull->GetComponent<Collider>());
  shell->OnTriggerEnter(sea->GetComponent<Collider>());
  EXPECT_EQ(hull->CurrentHealth(), 90);
  EXPECT_TRUE(shell->isEnemyDetected == false) << "the last contact was the sea";
  world.Run(310, kFrame);
  EXPECT_EQ(Object::Resolve(shellId), nullptr) << "gone 3 s after its first burst";
}

TEST(DamageAround, StrikesHullsInTheOrderTheyJoinedTheWorld) {
  World world;
  test::Deaths().clear();
  auto colliderId = [](Health* hull) { return hull->GetComponent<Collider>()->id().index; };
  // A hull cleared away leaves its ids to the next object made: of two hulls, the one with the lower
  // ids is made again beside the other, so that the later hull has the lower ids (and would be
  // struck first if hits followed the ids).
  Health* a = Target("a", Vector3(2, 0, 0), 10);
  Health* b = Target("b", Vector3(-2, 0, 0), 10);
  Health* first = colliderId(a) < colliderId(b) ? b : a;
  Destroy((first == a ? b : a)->gameObject());
  world.Step(kFrame);
  Health* second = Target("second", Vector3(0, 2, 0), 10);
  first->gameObject()->name = "first";
  ASSERT_LT(colliderId(second), colliderId(first)) << "the ids should run against the order of joining";
  for (Health* hull : {first, second}) hull->gameObject()->AddComponent<test::KillRecorder>()->label = hull->name();
  EXPECT_EQ(DamageAround(Vector3(0, 0, 0), 5, 10, false), 2);
  EXPECT_EQ(test::Deaths(), (std::vector<std::string>{"first.Die", "second.Die"}));
}

TEST(missileL, CommitsToItsLastDirectionWithinCloseDistance) {
  World world;
  GameObject* go = GameObject::Create("missile");
  go->SetActive(false);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto* glide = go->AddComponent<missileL>();
  glide->speed = 15;
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition(Vector3(0, 0, 30));
  glide->target = target->transform();
  go->SetActive(true);
  // At 15 units a second the missile covers 0.3 units a step and needs about 100 steps for the 30
  // units. The limit of 300 ends the loop if it misses, and the assertion below then reports it.
  for (int i = 0; i < 300 && !glide->collided; ++i) world.Step(0.02f);
  ASSERT_TRUE(glide->collided) << "it reached its target";
  target->transform()->SetPosition(Vector3(50, 0, 0));  // the target moves off: the course holds
  // Another second adds about 15 units along z. A missile still steering would bend towards x =
  // 50, so the small x tolerance is what proves the course is held.
  world.Run(50, 0.02f);
  EXPECT_GT(go->transform()->position().z, 40);
  EXPECT_NEAR(go->transform()->position().x, 0, 0.1f);
  EXPECT_NEAR(body->velocity().magnitude(), 15, 0.01f);
}

// A homing missile launched broadside from the origin at a target 100 units away.
GameObject* HomingAt(Transform* target, float speed) {
  GameObject* go = GameObject::Create("homing");
  go->SetActive(false);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  go->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* homing = go->AddComponent<HomingMissile>();
  homing->speed = speed;
  homing->target = target;
  go->SetActive(true);
  return go;
}

TEST(HomingMissile, TurnsItsForwardToTheTargetAndFliesAlongIt) {
  World world;
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition(Vector3(100, 0, 0));
  GameObject* go = HomingAt(target->transform(), 5);
  auto* body = go->GetComponent<Rigidbody>();
  world.Run(60, 0.02f);
  const Vector3 toTarget = (target->transform()->position() - go->transform()->position()).normalized();
  // The turn gain saturates at the body's top spin (7 rad/s): it holds within a step's turn of it.
  EXPECT_GT(Vector3::Dot(go->transform()->forward(), toTarget), 0.97f) << "forward on the target";
  EXPECT_NEAR(body->velocity().magnitude(), 5, 0.01f);
  EXPECT_GT(Vector3::Dot(body->velocity().normalized(), toTarget), 0.97f) << "travelling at the target, not around it";
  EXPECT_LT(Vector3::Distance(go->transform()->position(), target->transform()->position()), 96.0f)
      << "it closes in at nearly its whole speed";
}

// Pushed along an axis other than the one it steers, it would circle the target for ever; ended by
// the sea it skims, it would never reach a floating hull.
TEST(HomingMissile, StrikesATargetCrossingItsPath) {
  World world;
  GameObject* ship = GameObject::Create("ship");
  ship->SetActive(false);
  ship->transform()->SetPosition(Vector3(100, 0, 40));
  ship->AddComponent<BoxCollider>()->SetSize(Vector3(4, 2, 18));
  auto* hull = ship->AddComponent<Rigidbody>();
  hull->SetUseGravity(false);
  ship->SetActive(true);
  hull->SetVelocity(Vector3(0, 0, 8));  // steaming across the missile's line at 8 units/s
  // The sea surface at the hull's waterline: the missile skims it on the way in.
  Trigger("sea", Vector3(0, -1, 0), Layers::Water)->GetComponent<BoxCollider>()->SetSize(Vector3(1000, 2, 1000));
  const ObjectId missileId = HomingAt(ship->transform(), 22)->id();
  float struckAfter = -1;
  for (int step = 0; step < 600 && struckAfter < 0; ++step) {  // 12 s, its launcher's limit
    world.Step(0.02f);
    if (!Object::Resolve(missileId)) struckAfter = (step + 1) * 0.02f;
  }
  ASSERT_GT(struckAfter, 0) << "the missile never reached the moving ship";
  EXPECT_LT(struckAfter, 8.0f);
}
