// Soldiers and gun positions on a flat yard with a navigation mesh: the route, the chase and the
// attack distances, the rifle's rate, the gun's 3-second load along the direction it saw, and
// which deaths count as objectives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/EventManager.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/EnemyCannons.h"
#include "game/transformer/GunScript.h"
#include "game/transformer/Patrol.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives the enemy scripts frame by frame in a real engine world and checks what they leave
// behind: AI state, drag, health, objective count and log lines. The base fixture sets up the
// yard, the level manager and a player parked out of reach; a helper or the derived fixture then
// adds soldiers or a gun post. A test moves the player by its transform and steps the world so the
// scripts can react. At 0.02 s a step, 50 frames make one second, which turns the frame counts
// below into times.
constexpr float kStep = 0.02f;  // one fixed step per frame

class Soldiers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    world.CreateScene("Yard");
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the soldiers are
    // placed at.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    ground->AddComponent<engine::NavMeshSurface>()->cellSize = 0.5f;

    GameObject* level = GameObject::Create("GameController");
    levelManager = level->AddComponent<LevelManager>();

    player = GameObject::Create("Robot");
    player->SetTag("Player");
    player->SetLayer(engine::LayerMask::NameToLayer("Body"));
    // At 80 from the origin the player is beyond both the chase distance (30) and the lose
    // distance (50), so a soldier there keeps patrolling until a test moves the player.
    player->transform()->SetPosition({0, 1, 80});
    player->AddComponent<engine::CapsuleCollider>();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    playerHealth = player->AddComponent<Health>();
    playerHealth->SetStartingHealth(100);

    GameObject* hub = GameObject::Create("PlayerMachine");
    // The hub stays off until AllRef holds the player and its health, so Character finds them
    // filled in when it is switched on.
    hub->SetActive(false);
    character = hub->AddComponent<Character>();
    GameObject* services = GameObject::Create("LevelServices");
    services->AddComponent<EventManager>();
    refs = services->AddComponent<AllRef>();
    refs->PlayerMain = player;
    refs->PlayerHealth = playerHealth;
    hub->SetActive(true);
    character->currentController = player;
    world.Run(1, kStep);
    // Set after the first frame, or the level manager's start-up could replace it. One counted
    // death then shows as 4.
    levelManager->Objectives = 5;
    engine::Time::SetTimeScale(1);  // no instruction panel to dismiss in this yard
    // At hard the enemies deal the damage they are given (the level manager has read its start
    // values by now); the easier difficulties' share is checked in the shore fight's tests.
    GameManager::Instance().DifficultyLevel = 2;
  }
  // The quiet flag is static and outlives the fixture, so it is reset for the tests that follow.
  void TearDown() override { engine::Log::SetQuiet(false); }

  // Assembles the soldier switched off and activates it last, so its scripts start with the
  // distances, route and gun already in place. An empty route gives a soldier without waypoints.
  Patrol* Soldier(Vector3 at, Patrol::EnemyType type, std::vector<Vector3> route = {}) {
    GameObject* go = GameObject::Create("Soldier");
    go->SetTag("Enemy");
    go->transform()->SetPosition(at);
    go->SetActive(false);
    auto shared = std::make_shared<engine::AnimatorController>();
    using T = engine::AnimatorControllerParameterType;
    shared->parameters = {{"Walk", T::Bool}, {"Run", T::Bool}, {"Shoot", T::Bool}};
    shared->states = {{"Idle"}, {"Shoot", 1, true}, {"Death"}};
    shared->defaultState = "Idle";
    engine::AnimatorStateTransition toShoot;
    toShoot.to = "Shoot";
    toShoot.conditions = {{engine::AnimatorConditionMode::If, "Shoot"}};
    // The only transition leads to Shoot, when that bool is true. Walk and Run are parameters
    // without a transition here.
    shared->transitions = {toShoot};
    go->AddComponent<engine::Animator>()->runtimeAnimatorController = shared;
    go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<engine::CapsuleCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    go->AddComponent<Health>()->SetStartingHealth(50);
    auto* patrol = go->AddComponent<Patrol>();
    patrol->enemytype = type;
    patrol->StartChaseDistance = 30;
    patrol->LoseDistance = 50;
    patrol->AttackRange = 10;
    for (Vector3 p : route) {
      GameObject* point = GameObject::Create("Point");
      point->transform()->SetPosition(p);
      patrol->points.push_back(point->transform());
    }
    if (type == Patrol::EnemyType::Range) {
      auto* gun = go->AddComponent<GunScript>();
      gun->Damage = 4;
    }
    go->SetActive(true);
    return patrol;
  }
  void Frames(int n) { world.Run(n, kStep); }
  // Measures in three dimensions, so the player's height counts: 10 away on the ground and 1 up
  // gives about 10.05.
  float Distance(const Patrol* soldier) const {
    return (soldier->transform()->position() - player->transform()->position()).magnitude();
  }

  // Declared before the world, so it is destroyed after it and still exists while the world is
  // torn down. The raw pointers below own nothing.
  engine::LogCapture log;
  engine::World world;
  LevelManager* levelManager = nullptr;
  GameObject* player = nullptr;
  Health* playerHealth = nullptr;
  Character* character = nullptr;
  AllRef* refs = nullptr;
};

TEST_F(Soldiers, ARouteOfThreePointsLoops) {
  Patrol* soldier = Soldier({0, 0, 0}, Patrol::EnemyType::Melee, {{10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  std::vector<int> heading;
  // The cap of 2000 frames (40 s) makes a stuck soldier fail the comparison below instead of
  // hanging the test.
  for (int frame = 0; frame < 2000 && heading.size() < 6; ++frame) {
    int before = soldier->destPoint;
    Frames(1);
    // The first frame is recorded even without a change, which puts the starting value at the head
    // of the list; after that only changes are added.
    if (soldier->destPoint != before || heading.empty()) heading.push_back(soldier->destPoint);
  }
  // destPoint is the waypoint after the one it walks to: 1, 2, 0, 1, ... means 0, 1, 2, 0, ...
  EXPECT_EQ(heading, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(soldier->AIState, Patrol::State::Run);
}

TEST_F(Soldiers, ChaseAttackAndBackToChaseAtTheirDistances) {
  Patrol* soldier = Soldier({0, 0, 0}, Patrol::EnemyType::Melee);
  Frames(3);
  EXPECT_EQ(soldier->AIState, Patrol::State::Run) << "the player is 80 away";

  // The distance is the root of 29² + 1², about 29.02, just under the 30 that starts a chase.
  player->transform()->SetPosition({0, 1, 29});
  Frames(1);
  EXPECT_EQ(soldier->AIState, Patrol::State::Chase);
  EXPECT_FLOAT_EQ(soldier->agent->stoppingDistance, 10 * Patrol::kApproach) << "it walks well into its range";
  EXPECT_EQ(soldier->agent->speed, soldier->runspeed);

  // Gives the walk up to 30 s. The assertion after it stops the test, since the later steps
  // presuppose an attacking soldier.
  for (int i = 0; i < 1500 && soldier->AIState == Patrol::State::Chase; ++i) Frames(1);
  ASSERT_EQ(soldier->AIState, Patrol::State::Attack);
  EXPECT_LT(Distance(soldier), 10.0f);
  EXPECT_TRUE(log.Has("Heyyyyyaaaahhhhhhh Fire In the HOLE"));
  EXPECT_EQ(soldier->GetComponent<engine::Rigidbody>()->drag(), Patrol::kPinnedDrag);

  // Between the range and a unit beyond it the soldier holds; past that it chases again.
  Vector3 from = soldier->transform()->position();
  // Offsets are taken from where the soldier stopped, which isn't known beforehand. With the
  // height, 10.5 comes to about 10.55, still within the extra unit, while 11.5 comes to about
  // 11.54 and is past it.
  player->transform()->SetPosition(from + Vector3{0, 1, 10.5f});
  Frames(2);
  EXPECT_EQ(soldier->AIState, Patrol::State::Attack);
  player->transform()->SetPosition(from + Vector3{0, 1, 11.5f});
  Frames(1);
  EXPECT_EQ(soldier->AIState, Patrol::State::Chase);
  EXPECT_EQ(soldier->GetComponent<engine::Rigidbody>()->drag(), Patrol::kMovingDrag);

  player->transform()->SetPosition(from + Vector3{0, 1, 60});
  Frames(1);
  EXPECT_EQ(soldier->AIState, Patrol::State::Run) << "lost beyond 50";
}

TEST_F(Soldiers, TheRifleFiresAfterHalfASecondThenOncePerSecond) {
  Patrol* soldier = Soldier({0, 0, 0}, Patrol::EnemyType::Range);
  auto* gun = soldier->GetComponent<GunScript>();
  player->transform()->SetPosition({0, 1, 5});
  std::vector<float> shots;
  float last = playerHealth->CurrentHealth();
  for (int i = 0; i < 200; ++i) {  // 4 s
    Frames(1);
    // A drop in health is the sign of a shot, so each one is timed to the frame in which it lands.
    if (playerHealth->CurrentHealth() < last) {
      shots.push_back(engine::Time::time());
      last = playerHealth->CurrentHealth();
    }
  }
  // Shots near 0.5, 1.5, 2.5 and 3.5 s fit into the 4 s; asking for three leaves some slack.
  ASSERT_GE(shots.size(), 3u);
  EXPECT_GT(shots[0], 0.5f);
  // The small tolerance absorbs rounding in the accumulated float time.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.0f - 1e-4f);
  // Ties the count to the damage: four shots of 4 leave 84. Two hits within one frame would be
  // recorded as one and fail here.
  EXPECT_EQ(last, 100 - 4.0f * static_cast<float>(shots.size()));
  float next = gun->NextTimeToFire;
  gun->Shoot();  // a pull between shots does nothing
  EXPECT_EQ(gun->NextTimeToFire, next);
}

// Adds a fixed post to the yard, with a gun as its child and the player 20 in front. The trigger
// sphere of radius 200 decides whether the player is in range; whether a shot reaches is a
// separate, shorter limit.
class GunPosition : public Soldiers {
 protected:
  void SetUp() override {
    Soldiers::SetUp();
    post = GameObject::Create("Post");
    post->transform()->SetPosition({0, 1, 0});
    post->SetActive(false);
    auto* range = post->AddComponent<engine::SphereCollider>();
    range->SetRadius(200);
    range->SetIsTrigger(true);
    auto* body = post->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    postHealth = post->AddComponent<Health>();
    postHealth->SetStartingHealth(10);
    ai = post->AddComponent<EnemyAI>();
    GameObject* gun = GameObject::Create("Gun");
    // Passing false keeps the gun's local pose, so it sits at the post's own position, level with
    // the player at y = 1.
    gun->transform()->SetParent(post->transform(), false);
    cannon = gun->AddComponent<EnemyCannons>();
    cannon->damageAmount = 7;
    post->SetActive(true);
    player->transform()->SetPosition({0, 1, 20});
  }
  GameObject* post = nullptr;
  Health* postHealth = nullptr;
  EnemyAI* ai = nullptr;
  EnemyCannons* cannon = nullptr;
};

TEST_F(GunPosition, TheLoadedShotFiresAlongTheDirectionItSawEvenAfterThePlayerMoved) {
  Frames(3);
  ASSERT_TRUE(ai->playerInRange);
  ASSERT_TRUE(cannon->attacking);
  Frames(140);  // 2.8 s into the load
  EXPECT_EQ(playerHealth->CurrentHealth(), 100);
  // Loading began within the first three frames, so its 3 s run out around frame 151 to 153,
  // between the checks at frames 143 and 158. One hit of 7 leaves 93.
  Frames(15);
  EXPECT_EQ(playerHealth->CurrentHealth(), 93) << "hit after 3 s";

  // The player steps aside during the next load: the shot goes where the player was.
  Frames(2);
  // The load must be under way before the player moves, or the gun would take its direction from
  // the new place.
  ASSERT_TRUE(cannon->attacking);
  player->transform()->SetPosition({30, 1, 20});
  // 3.2 s is enough for this shot to go off, but too short for another full load aimed at the new
  // place.
  Frames(160);
  EXPECT_EQ(playerHealth->CurrentHealth(), 93);
}

TEST_F(GunPosition, ALoadedShotStillFiresWhenThePostDiesOrThePlayerLeaves) {
  Frames(3);
  ASSERT_TRUE(cannon->attacking);
  player->transform()->SetPosition({0, 1, 20});
  // The damage equals the starting health, and the objective is counted within this call, with no
  // frame in between.
  postHealth->TakeDamage(10);
  EXPECT_TRUE(postHealth->IsDead());
  EXPECT_EQ(levelManager->Objectives, 4) << "a post's death is one objective";
  Frames(155);
  EXPECT_EQ(playerHealth->CurrentHealth(), 93) << "the shot loaded before the death";
  // These 4 s outlast a whole load, so a second shot would have shown.
  Frames(200);
  EXPECT_EQ(playerHealth->CurrentHealth(), 93) << "a dead post loads no more";
}

TEST_F(GunPosition, APlayerInsideTheVolumeButBeyondAHundredUnitsIsNotHit) {
  // 150 is inside the trigger's 200 but past the reach of the shot. The 3.2 s that follow cover a
  // full load, so a hit would have landed by the check.
  player->transform()->SetPosition({0, 1, 150});
  Frames(160);
  EXPECT_TRUE(ai->playerInRange);
  EXPECT_EQ(playerHealth->CurrentHealth(), 100);
}

TEST_F(Soldiers, AHealthDeathCountsAnObjectiveAndWeaponContactsDoNot) {
  Patrol* shot = Soldier({-20, 0, -20}, Patrol::EnemyType::Melee);
  Patrol* cut = Soldier({20, 0, -20}, Patrol::EnemyType::Melee);
  // This is the patrol's own counter, apart from the Health component, and weapon contacts reduce
  // it. At 100 a contact, 150 survives one and not the second.
  cut->health = 150;
  Frames(2);
  shot->GetComponent<Health>()->TakeDamage(50);
  EXPECT_EQ(levelManager->Objectives, 4);
  EXPECT_TRUE(log.Has("Trying to call Die - Patrol"));

  // Lays a weapon-tagged trigger on the soldier for two frames, under a holder whose tag says
  // whose weapon it is. Destroying the holder removes the blade too, and the two frames after it
  // end the contact so the next call makes a new one.
  auto blade = [&](const char* parentTag) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetTag(parentTag);
    GameObject* edge = GameObject::Create("Blade");
    edge->SetTag("Weapon");
    edge->transform()->SetParent(holder->transform(), false);
    auto* c = edge->AddComponent<engine::SphereCollider>();
    c->SetIsTrigger(true);
    auto* rb = edge->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    holder->transform()->SetPosition(cut->transform()->position());
    Frames(2);
    engine::Destroy(holder);
    Frames(2);
  };
  blade("Enemy");
  EXPECT_EQ(cut->health, 150) << "an enemy's own weapon does not hurt";
  blade("Untagged");
  EXPECT_EQ(cut->health, 50);
  blade("Untagged");
  EXPECT_TRUE(log.Has("hideeee"));
  EXPECT_EQ(levelManager->Objectives, 4) << "a weapon-contact kill is no objective";
}

}  // namespace

namespace {

TEST_F(Soldiers, TheShoreGarrisonPatrolsItsPlateauThenChasesAndShootsTheRobot) {
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  GameObject* prefab = world.GetSystem<engine::SceneLoader>().Template("Shore_Garrison");
  ASSERT_NE(prefab, nullptr);
  // At x = 300 the garrison stands clear of the yard, whose ground ends at 100, and far from the
  // player, so its soldiers begin by patrolling.
  GameObject* garrison = engine::Instantiate(prefab, Vector3{300, 0, 0}, engine::Quaternion::identity());
  ASSERT_NE(garrison, nullptr);
  Frames(2);
  ASSERT_TRUE(engine::NavMesh::isBuilt()) << "built from the garrison's ground when it loads";
  std::vector<Patrol*> soldiers = garrison->GetComponentsInChildren<Patrol>();
  ASSERT_EQ(soldiers.size(), 4u);
  std::vector<Vector3> start;
  for (Patrol* s : soldiers) start.push_back(s->transform()->position());
  Frames(250);  // 5 s
  for (size_t i = 0; i < soldiers.size(); ++i) {
    EXPECT_EQ(soldiers[i]->AIState, Patrol::State::Run);
    // This is the straight distance from the start, not the path walked, so the soldier must be
    // away from its starting place at the moment of the check.
    EXPECT_GT((soldiers[i]->transform()->position() - start[i]).magnitude(), 3.0f) << soldiers[i]->gameObject()->name;
  }

  player->transform()->SetPosition(Vector3{300, 6.9f, 80});
  float before = playerHealth->CurrentHealth();
  Frames(500);  // 10 s
  int attacking = 0;
  for (Patrol* s : soldiers) attacking += s->AIState == Patrol::State::Attack;
  // One attacker is enough, as the soldiers start from different places and needn't all arrive
  // within 10 s.
  EXPECT_GT(attacking, 0);
  EXPECT_LT(playerHealth->CurrentHealth(), before) << "riflemen and guns hit the robot";
}

}  // namespace
