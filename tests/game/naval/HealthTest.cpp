// Hit points, the death contract and the level check: who is told, in which order, how often.
#include <gtest/gtest.h>

#include "NavalFixtures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/World.h"
#include "game/naval/DestroyableObject.h"
#include "game/naval/Health.h"
#include "game/naval/ObjectDamageControl.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"

using namespace engine;
using test::Deaths;
using test::KillRecorder;

namespace {
using Lines = std::vector<std::string>;
// Builds objects from a health component and a recorder that notes each death, hits them, and
// checks the points left, the dead flag and the number and order of deaths. A plain hit takes
// points, runs the level check and then hands the death to the first active receiver, searching
// from the object down through its children. Other tests cover the ways around that path:
// positioned hits, hits before the first frame, revival, repair over several frames and timed
// removal.
constexpr float kFrame = 1.0f / 60;

class Damage : public ::testing::Test {
 protected:
  // The list of deaths is shared between tests, so entries left by an earlier one would spoil the
  // comparisons.
  void SetUp() override { Deaths().clear(); }
  // A thing with full hit points, started.
  Health* MakeThing(float startingHealth, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create("thing");
    auto* h = go->AddComponent<Health>();
    h->SetStartingHealth(startingHealth);
    // Runs the first frame so that the component has started before the first hit. The test for a
    // hit in the frame of creation avoids this helper for that reason.
    world.Step(kFrame);
    return h;
  }
  KillRecorder* AddKillable(GameObject* go, const std::string& label) {
    auto* k = go->AddComponent<KillRecorder>();
    k->label = label;
    return k;
  }
  World world;
};
}  // namespace

TEST_F(Damage, HitSequences) {
  struct Case {
    const char* name;
    float starting;
    std::vector<float> hits;
    float current;
    bool dead;
    int dies;
  };
  // Points are not clamped at either end. 100 - 30 - 30 - 40 = 0 kills, and the fourth hit leaves
  // 0 rather than -10; 100 + 20 - 50 = 70, where a cap at full would give 50.
  const std::vector<Case> cases = {
      {"third hit kills, fourth ignored", 100, {30, 30, 40, 10}, 0, true, 1},
      {"overkill reads below zero", 100, {250}, -150, true, 1},
      {"negative hit heals past full", 100, {-20, 50}, 70, false, 0},
      {"just above zero survives", 100, {99.5f}, 0.5f, false, 0},
      {"zero hit kills nothing alive", 100, {0}, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    KillRecorder* k = AddKillable(go, "k");
    Health* h = MakeThing(c.starting, go);
    for (float hit : c.hits) h->TakeDamage(hit);
    EXPECT_FLOAT_EQ(h->CurrentHealth(), c.current);
    EXPECT_EQ(h->IsDead(), c.dead);
    EXPECT_EQ(k->dies, c.dies);
  }
}

TEST_F(Damage, ZeroHitKillsAThingAlreadyAtZero) {
  GameObject* go = GameObject::Create("husk");
  KillRecorder* k = AddKillable(go, "k");
  Health* h = MakeThing(100, go);
  h->SetCurrentHealth(0);
  // What counts is the points left after the hit, not whether the hit took any.
  h->TakeDamage(0);
  EXPECT_TRUE(h->IsDead());
  EXPECT_EQ(k->dies, 1);
}

TEST_F(Damage, EnemyKillCountedByItsDeathReactionCompletesTheLevel) {
  LevelManager* level = test::MakeRunningLevel(world, 1);
  GameObject* enemy = GameObject::Create("enemy");
  KillRecorder* k = AddKillable(enemy, "enemy");
  Health* h = MakeThing(50, enemy);
  // Starts as true so that the check below also fails if the death reaction never runs.
  bool endedBeforeDie = true;
  // The death reaction counts the kill, as an enemy ship does.
  k->onDie = [&] {
    endedBeforeDie = level->ended();
    // The last objective goes from 1 to 0, and only the check that follows can see it. Checking
    // first would leave the level running.
    level->Objectives -= 1;
    level->OnLevelCheck();
  };
  h->TakeDamage(50);
  EXPECT_FALSE(endedBeforeDie) << "the check before Die saw one objective open";
  EXPECT_TRUE(level->ended()) << "Die's own check completed the level";
}

// The check comes first: a loss already reported is seen before the death reaction runs.
TEST_F(Damage, DeathWithTheLevelAlreadyDecidedEndsItInTheCheckBeforeDie) {
  LevelManager* level = test::MakeRunningLevel(world, 1);
  GameObject* player = GameObject::Create("player");
  KillRecorder* k = AddKillable(player, "player");
  Health* h = MakeThing(10, player);
  GameManager::Instance().GameStatus = GameManager::Loose;  // lost elsewhere, not yet checked
  // Starts as false, so the test passes only if the reaction ran and found the level already
  // ended.
  bool endedBeforeDie = false;
  k->onDie = [&] { endedBeforeDie = level->ended(); };
  h->TakeDamage(10);
  EXPECT_TRUE(endedBeforeDie);
}

TEST_F(Damage, PositionedHitKillsWithoutTheLevelCheck) {
  LevelManager* level = test::MakeRunningLevel(world, 0);  // any check would end it at once
  GameObject* go = GameObject::Create("thing");
  KillRecorder* k = AddKillable(go, "k");
  Health* h = MakeThing(10, go);
  h->TakeDamage(30, Vector3(1, 2, 3));
  EXPECT_TRUE(h->IsDead());
  EXPECT_EQ(k->dies, 1);
  // The death itself is complete, with one Die, but this overload leaves the level alone, unlike
  // the hit without a position.
  EXPECT_FALSE(level->ended());
}

TEST_F(Damage, OnlyTheActiveFormReceivesTheDeath) {
  // The player's machine: one Health on the root, the sea forms asleep, the robot awake.
  GameObject* root = GameObject::Create("machine");
  GameObject* ship = GameObject::Create("ship");
  GameObject* sub = GameObject::Create("submarine");
  GameObject* rig = GameObject::Create("robotRig");  // no contract of its own
  GameObject* robot = GameObject::Create("robot");
  // The sleeping forms come before the rig among the children, so a search that ignored the active
  // state would stop at "ship". The rig has no receiver, so the search must go on down to the
  // robot.
  for (GameObject* form : {ship, sub, rig}) form->transform()->SetParent(root->transform(), false);
  robot->transform()->SetParent(rig->transform(), false);
  AddKillable(ship, "ship");
  AddKillable(sub, "submarine");
  AddKillable(robot, "robot");
  ship->SetActive(false);
  sub->SetActive(false);
  Health* h = MakeThing(100, root);
  h->TakeDamage(100);
  EXPECT_EQ(Deaths(), (Lines{"robot.Die"}));
}

TEST_F(Damage, SearchIsDepthFirstOwnObjectFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* a1 = GameObject::Create("a1");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetParent(root->transform(), false);
  a1->transform()->SetParent(a->transform(), false);
  b->transform()->SetParent(root->transform(), false);
  AddKillable(a1, "a1");
  AddKillable(b, "b");
  Health* h = MakeThing(1, root);
  h->TakeDamage(1);
  // a1 lies deeper than b but in the first branch. A search level by level would have reached b
  // first.
  EXPECT_EQ(Deaths(), (Lines{"a1.Die"}));

  Deaths().clear();
  GameObject* hull = GameObject::Create("hull");
  GameObject* part = GameObject::Create("part");
  part->transform()->SetParent(hull->transform(), false);
  // The part gets its recorder before the hull does, so the result shows that the object's own
  // receiver wins whatever the order of adding.
  AddKillable(part, "part");
  AddKillable(hull, "hull");
  MakeThing(1, hull)->TakeDamage(1);
  EXPECT_EQ(Deaths(), (Lines{"hull.Die"}));
}

TEST_F(Damage, NoContractEndsAtMarkingDead) {
  GameObject* go = GameObject::Create("rock");
  go->AddComponent<ObjectDamageControl>();
  Health* h = MakeThing(5, go);
  h->TakeDamage(5);
  EXPECT_TRUE(h->IsDead());
  Health* bare = MakeThing(5);
  // With nothing at all to receive the death, the hit must still finish and set the dead flag.
  bare->TakeDamage(5);
  EXPECT_TRUE(bare->IsDead());
}

TEST_F(Damage, DealersFindTheContractAboveTheStruckPart) {
  GameObject* hull = GameObject::Create("hull");
  GameObject* mast = GameObject::Create("mast");
  mast->transform()->SetParent(hull->transform(), false);
  Health* h = MakeThing(100, hull);
  // The search climbs from the struck mast to the hull, so a hit on any child part costs the
  // points of the whole: 100 - 40 = 60.
  IDamageable* target = mast->GetComponentInParent<IDamageable>();
  ASSERT_EQ(target, h);
  target->TakeDamage(40);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 60);
}

TEST_F(Damage, HitInTheFrameOfCreationActsOnFullPoints) {
  GameObject* go = GameObject::Create("fresh");
  KillRecorder* k = AddKillable(go, "k");
  auto* h = go->AddComponent<Health>();
  h->SetStartingHealth(100);
  // Full points must be in place already, giving 100 - 30 = 70. If the first frame filled them in
  // later, it would put the count back to 100.
  h->TakeDamage(30);  // before its first frame
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 70);
  EXPECT_EQ(k->dies, 0);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 70) << "the first frame does not undo the hit";
}

TEST_F(Damage, RevivalByTheOwnerMakesItMortalAgain) {
  GameObject* go = GameObject::Create("player");
  KillRecorder* k = AddKillable(go, "k");
  Health* h = MakeThing(20, go);
  h->TakeDamage(20);
  // Both steps are needed: a dead object ignores hits, and one without points would die from the
  // next hit however small.
  h->SetIsDead(false);
  h->SetCurrentHealth(h->StartingHealth());
  h->TakeDamage(20);
  EXPECT_EQ(k->dies, 2);
}

TEST_F(Damage, RepairStepsOncePerFrameAndMayOvershoot) {
  Health* h = MakeThing(100);
  h->SetCurrentHealth(95);
  // Repairs are counted against this baseline, as the world may already be running other routines.
  const size_t before = world.RoutineCount();
  // Adds the whole amount at once, 95 + 10 = 105, with no cap at 100. Whether the points are full
  // is looked at only on the next step, which is when the routine ends.
  h->Repair(10);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 105) << "first step in the frame of the call";
  EXPECT_EQ(world.RoutineCount(), before + 1);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 105);
  EXPECT_EQ(world.RoutineCount(), before) << "full: the routine ended at its next step";

  h->SetCurrentHealth(50);
  h->Repair(10);
  // Each call starts its own routine, so both add on every frame until the points are full: 50 +
  // 10 + 5 = 65, then 65 + 15 = 80.
  h->Repair(5);  // side by side, amounts add up within a frame
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 65);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 80);
}

TEST_F(Damage, RepairOfZeroRunsUntilSomethingElseFillsThePoints) {
  Health* h = MakeThing(100);
  h->SetCurrentHealth(40);
  const size_t before = world.RoutineCount();
  // Adding nothing never reaches 100, so the routine stays alive, one per call, until the points
  // are filled by other means.
  h->Repair(0);
  world.Run(10, kFrame);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 40);
  EXPECT_EQ(world.RoutineCount(), before + 1);
  h->SetCurrentHealth(100);
  world.Step(kFrame);
  EXPECT_EQ(world.RoutineCount(), before);
}

TEST_F(Damage, DestroyableObjectGoesLifeTimeAfterItFirstBecomesActive) {
  GameObject* go = GameObject::Create("debris");
  go->SetActive(false);
  // Set while the object is asleep, so the two seconds are in place when activation starts the
  // countdown.
  go->AddComponent<DestroyableObject>()->lifeTime = 2;
  // The reference turns false once the object is destroyed, whereas the raw pointer would be left
  // dangling.
  Ref<GameObject> debris = go;
  world.Run(60, 0.05f);  // three seconds asleep: nothing scheduled
  ASSERT_TRUE(debris);
  go->SetActive(true);
  // 39 steps of 0.05 s stop just short of the two seconds and two more go just past them, which
  // avoids testing at exactly 2 s, where rounding could decide.
  world.Run(39, 0.05f);  // 1.95 s
  EXPECT_TRUE(debris);
  world.Run(2, 0.05f);  // 2.05 s
  EXPECT_FALSE(debris);
}
