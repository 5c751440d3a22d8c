// The level scene's sea battles played headless: enemy ships hunting the player's vessel, missile
// hits on the health bar, the cannons sinking a ship, an escort lost, a mine, through the same
// controls and contacts a player meets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../state/LevelFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/SceneLoader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/EventManager.h"
#include "game/naval/Health.h"
#include "game/naval/HomingMissile.h"
#include "game/naval/Missile.h"
#include "game/naval/Submarine.h"
#include "game/state/GameManager.h"
#include "NavalFixtures.h"

namespace level_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class SeaBattle : public LevelFlow {
 protected:
  // Puts the player's vessel at `at`, heading `yaw` degrees, at rest.
  static void Place(GameObject* vessel, Vector3 at, float yaw) {
    vessel->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    if (auto* body = vessel->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
  }
  static float Bearing(const engine::Transform* from, const engine::Transform* to) {
    Vector3 f = from->forward(), d = to->position() - from->position();
    f.y = d.y = 0;
    return std::fabs(Vector3::SignedAngle(f, d, Vector3::up()));
  }
  Health& playerHealth() { return *GameObject::Find("Player")->GetComponent<Health>(); }
};

// Fleet Anchorage, medium, in the submarine: an anchored enemy wakes when the submarine enters its
// range volume, turns, closes to its attack range and stops there, launching a missile on each
// reload; a direct hit costs the difficulty's player damage and moves the health bar.
TEST_F(SeaBattle, EnemyHuntsTheSubmarineAndItsMissileHitsCostTheDifficultysDamage) {
  Play(2, 1, 5, true, 2);
  StartPlaying();
  GameObject* sub = GameObject::Find("Player/Ship2");
  ASSERT_TRUE(sub && sub->activeInHierarchy());
  GameObject* enemy = GameObject::Find("Levels/Mode2/Level5/PointMedium/Ship3");
  ASSERT_TRUE(enemy && enemy->activeInHierarchy());
  auto* ai = enemy->GetComponent<AIBattleShip>();
  auto* hull = enemy->GetComponent<BattleShip>();
  ASSERT_TRUE(ai && hull);
  Frames(3);
  EXPECT_FALSE(ai->target) << "no one in range yet";
  EXPECT_EQ(hull->input.vertical, 0) << "it lies still";

  // Abeam of the enemy, 130 units off: inside its 150-unit volume, outside its 70-unit attack range.
  const Vector3 e = enemy->transform()->position();
  Place(sub, Vector3(e.x + 130, -1, e.z), 0);
  const float bearingAtStart = Bearing(enemy->transform(), sub->transform());
  EXPECT_GT(bearingAtStart, 60);
  Frames(3);
  ASSERT_EQ(ai->target.get(), sub->transform()) << "detected through its range volume";
  EXPECT_EQ(hull->input.vertical, 1) << "sails for the submarine";

  int launched = 0;
  float stoppedAt = -1;
  const float healthBefore = playerHealth().CurrentHealth();
  engine::Slider* bar = GameObject::Find("Canvas/HUD/PlayerHealth")->GetComponent<engine::Slider>();
  for (int frame = 0; frame < static_cast<int>(40 / kStep) && playerHealth().CurrentHealth() == healthBefore; ++frame) {
    Place(sub, Vector3(e.x + 130, -1, e.z), 0);  // holds its place, throttle off
    const float timerBefore = hull->timer;
    Frames(1);
    if (hull->timer < timerBefore) ++launched;  // the reload restarts at each launch
    if (stoppedAt < 0 && hull->input.vertical == 0) stoppedAt = Vector3::Distance(enemy->transform()->position(), sub->transform()->position());
  }
  EXPECT_LT(Bearing(enemy->transform(), sub->transform()), 5) << "turned to face it";
  ASSERT_GT(stoppedAt, 0) << "it stopped";
  EXPECT_LT(stoppedAt, ai->attackRange) << "inside its attack range";
  EXPECT_GT(stoppedAt, ai->attackRange - 10) << "as soon as it got there";
  EXPECT_TRUE(hull->input.aiming && hull->input.fire);
  EXPECT_GE(launched, 1);
  // Medium difficulty: the missile's medium player damage per direct hit, shown on the bar.
  engine::GameObject* missile = world.GetSystem<engine::SceneLoader>().Template("EnemyMissile");
  ASSERT_TRUE(missile);
  const float damage = missile->GetComponent<Missile>()->playerDamageMedium;
  EXPECT_GT(damage, missile->GetComponent<Missile>()->playerDamageSimple);
  EXPECT_FLOAT_EQ(playerHealth().CurrentHealth(), healthBefore - damage);
  EXPECT_FLOAT_EQ(bar->value(), healthBefore - damage);
}

// The last levels' enemies launch homing missiles: Flagship, medium, a picket's missile steers
// after the player's ship as it steams across the line of fire, strikes it and costs the
// difficulty's player damage.
TEST_F(SeaBattle, TheLastLevelsHomingMissilesRunDownAMovingShip) {
  Play(2, 1, 10);
  StartPlaying();
  GameObject* ship = GameObject::Find("Player/Ship1");
  GameObject* picket = GameObject::Find("Levels/Mode2/Level10/PointMedium/Picket");
  ASSERT_TRUE(ship && picket && picket->activeInHierarchy());
  GameObject* prefab = picket->GetComponent<BattleShip>()->misslePref.get();
  ASSERT_TRUE(prefab && prefab->GetComponent<HomingMissile>()) << "the picket's missiles home";
  const float damage = prefab->GetComponent<Missile>()->playerDamageMedium;

  const Vector3 e = picket->transform()->position();
  Place(ship, Vector3(e.x + 60, 0, e.z), 0);
  GameObject* missile = engine::Instantiate(prefab, e + Vector3(0, 4, 0), picket->transform()->rotation());
  missile->GetComponent<Missile>()->LaunchedBy(picket);
  missile->GetComponent<HomingMissile>()->target = ship->transform();
  const engine::ObjectId missileId = missile->id();
  auto* hull = ship->GetComponent<engine::Rigidbody>();
  const float before = playerHealth().CurrentHealth();
  int frame = 0;
  for (; frame < static_cast<int>(8 / kStep) && engine::Object::Resolve(missileId); ++frame) {
    hull->SetVelocity(Vector3(0, 0, 8));  // steaming across the missile's line at 8 units/s
    Frames(1);
    if (engine::Object::Resolve(missileId)) std::cerr << "DBG " << frame << " m " << missile->transform()->position().x << "," << missile->transform()->position().y << "," << missile->transform()->position().z << " s " << ship->transform()->position().x << "," << ship->transform()->position().y << "," << ship->transform()->position().z << "\n";
  }
  EXPECT_FALSE(engine::Object::Resolve(missileId)) << "still flying after 8 s";
  EXPECT_FLOAT_EQ(playerHealth().CurrentHealth(), before - damage) << "after " << frame * kStep << " s";
}

// Whatever strikes the player (a missile's blast, gunfire, a plain hit) or mends it, the health bar
// shows the points left; a blow to an enemy ship leaves the bar alone.
TEST_F(SeaBattle, EveryHitOnThePlayerMovesTheHealthBar) {
  Play(2, 0, 5);
  StartPlaying();
  GameObject* ship = GameObject::Find("Player/Ship1");
  GameObject* enemy = GameObject::Find("Levels/Mode2/Level5/PointSimple/Ship1");
  ASSERT_TRUE(ship && enemy);
  engine::Slider* bar = GameObject::Find("Canvas/HUD/PlayerHealth")->GetComponent<engine::Slider>();
  Health& player = playerHealth();
  GameObject* missilePrefab = world.GetSystem<engine::SceneLoader>().Template("EnemyMissile");
  ASSERT_TRUE(missilePrefab);

  struct Case {
    const char* name;
    std::function<void()> strike;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"a missile's blast beside the hull",
       [&] {
         const Vector3 p = ship->transform()->position() + Vector3(0, 0, 6);
         GameObject* missile = engine::Instantiate(missilePrefab, p, engine::Quaternion::identity());
         missile->GetComponent<Missile>()->Explode();
       },
       true},
      {"gunfire", [&] { player.TakeDamage(3, ship->transform()->position()); }, true},
      {"a plain hit", [&] { player.TakeDamage(2); }, true},
      {"a blow to an enemy ship", [&] { enemy->GetComponent<Health>()->TakeDamage(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float before = player.CurrentHealth();
    bar->SetValue(before);
    c.strike();
    if (c.moves) {
      EXPECT_LT(player.CurrentHealth(), before);
    } else {
      EXPECT_FLOAT_EQ(player.CurrentHealth(), before);
    }
    EXPECT_FLOAT_EQ(bar->value(), player.CurrentHealth());
    Frames(1);
  }

  const float hurt = player.CurrentHealth();
  player.Repair(1);
  Frames(1);
  EXPECT_GT(player.CurrentHealth(), hurt);
  EXPECT_FLOAT_EQ(bar->value(), player.CurrentHealth()) << "mending shows too";

  player.SetCurrentHealth(player.StartingHealth());
  EXPECT_FLOAT_EQ(bar->value(), player.StartingHealth()) << "so does a revive's refill";
}

// The submarine's missiles leave from just above its hull: they never strike it, level, diving or
// climbing.
TEST_F(SeaBattle, TheSubmarinesOwnMissilesPassItBy) {
  for (float pitch : {0.0f, 10.0f, -10.0f}) {  // degrees, nose down
    SCOPED_TRACE(pitch);
    Play(2, 0, 5, true, 2);
    StartPlaying();
    GameObject* vessel = GameObject::Find("Player/Ship2");
    ASSERT_TRUE(vessel && vessel->activeInHierarchy());
    auto* sub = vessel->GetComponent<Submarine>();
    Health& player = playerHealth();
    const float before = player.CurrentHealth();
    for (int shot = 0; shot < 3; ++shot) {
      // Far out of any enemy's reach, still, with the reload done.
      vessel->transform()->SetPositionAndRotation(Vector3(-3000, -3, -3000), engine::Quaternion::Euler(pitch, 90, 0));
      vessel->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::zero());
      sub->timer = 3;
      sub->LaunchMissile();
      Frames(30);
    }
    EXPECT_FLOAT_EQ(player.CurrentHealth(), before);
  }
}

// Fleet Anchorage, easy, in the battleship: with the crosshair on it, the player's cannons sink the
// nearest enemy; it lowers the objectives by one, raises "EnemyKilled" and is gone 5 s later.
TEST_F(SeaBattle, CannonsSinkAnEnemyForOneObjective) {
  Play(2, 0, 5);
  StartPlaying();
  GameObject* ship = GameObject::Find("Player/Ship1");
  GameObject* enemy = GameObject::Find("Levels/Mode2/Level5/PointSimple/Ship1");
  ASSERT_TRUE(ship && enemy);
  test::Listener* listener = GameObject::Create("listener")->AddComponent<test::Listener>();
  EventManager::StartListening("EnemyKilled", EventListener(listener, &test::Listener::OnEvent));
  const Vector3 e = enemy->transform()->position();
  Place(ship, Vector3(e.x, 0, e.z - 45), 0);  // close enough for the crosshair to sit on it
  auto* enemyHealth = enemy->GetComponent<Health>();
  const int objectives = level().Objectives;

  engine::ScriptedInput input;
  float diedAt = -1;
  for (int frame = 0; frame < static_cast<int>(60 / kStep) && diedAt < 0; ++frame) {
    // The trigger, pulled every other frame.
    if (frame % 2 == 0) input.PressButton("Fire1"); else input.ReleaseButton("Fire1");
    Frames(1);
    if (enemyHealth->IsDead()) diedAt = engine::Time::time();
  }
  ASSERT_GT(diedAt, 0) << "sunk by the shells";
  EXPECT_EQ(level().Objectives, objectives - 1);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_FALSE(level().ended());
  Seconds(4.5f);
  EXPECT_TRUE(enemy->activeSelf()) << "still sinking";
  Seconds(1);
  EXPECT_FALSE(enemy->activeSelf()) << "gone 5 s after its death";
}

// A sunk enemy founders in sight: it heels over and settles under the sea over its last seconds,
// going down faster toward the end, and is gone when they are up.
TEST_F(SeaBattle, ASunkShipListsAndSettlesBelowTheSeaBeforeItGoes) {
  Play(2, 0, 5);
  StartPlaying();
  GameObject* enemy = GameObject::Find("Levels/Mode2/Level5/PointSimple/Ship1");
  ASSERT_TRUE(enemy);
  Seconds(1);
  engine::Transform* hull = enemy->transform();
  const float afloat = hull->position().y;
  auto heel = [hull] { return Vector3::Angle(hull->up(), Vector3::up()); };
  EXPECT_LT(heel(), 5) << "upright while afloat";
  enemy->GetComponent<Health>()->TakeDamage(1000);

  Seconds(1.5f);
  const float early = afloat - hull->position().y;
  EXPECT_GT(heel(), 15) << "heeling over early";
  Seconds(3.3f);
  ASSERT_TRUE(enemy->activeSelf());
  const float late = afloat - hull->position().y;
  EXPECT_GT(late, 4.5f) << "well under the sea";
  EXPECT_GT(late - early, 3 * early) << "going down faster toward the end";
  EXPECT_GT(heel(), 30);
  Seconds(0.5f);
  EXPECT_FALSE(enemy->activeSelf());
}

// Convoy Escort: the tanker's death loses the level.
TEST_F(SeaBattle, TheEscortedShipsDeathLosesTheLevel) {
  Play(2, 0, 4);
  StartPlaying();
  GameObject* tanker = GameObject::Find("Levels/Mode2/Level4/Tanker");
  ASSERT_TRUE(tanker && tanker->activeInHierarchy());
  test::Listener* listener = GameObject::Create("listener")->AddComponent<test::Listener>();
  EventManager::StartListening("AllyKilled", EventListener(listener, &test::Listener::OnEvent));
  Seconds(2);
  EXPECT_GT(tanker->transform()->position().z, 22) << "the tanker sails for the depot";
  tanker->GetComponent<Health>()->TakeDamage(1000);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_TRUE(GameManager::Instance().IsLost());
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/LevelFailedPanel"));
  EXPECT_EQ(level().Objectives, 3) << "an ally is no objective";
}

// Supply Line: sailing into the mine belt ends the level as lost.
TEST_F(SeaBattle, AMineLosesTheLevel) {
  Play(2, 0, 2);
  StartPlaying();
  GameObject* ship = GameObject::Find("Player/Ship1");
  GameObject* mine = GameObject::Find("Levels/Mode2/Level2/Minefield/Mine1");
  ASSERT_TRUE(ship && mine);
  const Vector3 m = mine->transform()->position();
  Place(ship, Vector3(m.x, 0, m.z - 40), 0);
  engine::ScriptedInput input;
  input.SetAxis("Vertical", 1);
  Seconds(6);
  EXPECT_TRUE(GameManager::Instance().IsLost());
  EXPECT_TRUE(Shown("Canvas/LevelFailedPanel"));
  EXPECT_TRUE(log.Has("If Submaine Blast "));
}

// Blockade Runners: the runners sail for the harbour whoever is about; one reaching the harbour
// mouth wins for the enemy.
TEST_F(SeaBattle, ARunnerReachingTheHarbourMouthLosesTheLevel) {
  Play(2, 0, 9);
  StartPlaying();
  GameObject* runner = GameObject::Find("Levels/Mode2/Level9/PointSimple/Runner1");
  GameObject* mouth = GameObject::Find("Levels/Mode2/Level9/HarbourMouth");
  ASSERT_TRUE(runner && mouth);
  const float startZ = runner->transform()->position().z;
  Seconds(3);
  EXPECT_LT(runner->transform()->position().z, startZ - 5) << "running south from the start";
  EXPECT_FALSE(GameManager::Instance().IsLost());
  // Most of the way there already: it sails on into the harbour mouth.
  const Vector3 m = mouth->transform()->position();
  runner->transform()->SetPosition(Vector3(runner->transform()->position().x, 0, m.z + 60));
  Seconds(12);
  EXPECT_TRUE(GameManager::Instance().IsLost());
  EXPECT_TRUE(Shown("Canvas/LevelFailedPanel"));
}

// Radar Island in the submarine: touching the sensor buoy takes it in tow (it rides with the
// submarine, no longer floating on its own) and shows its drop point.
TEST_F(SeaBattle, TheSubmarineTakesTheSensorBuoyInTow) {
  Play(2, 0, 3, true, 2);
  StartPlaying();
  GameObject* sub = GameObject::Find("Player/Ship2");
  GameObject* buoy = GameObject::Find("Levels/Mode2/Level3/SensorBuoy");
  ASSERT_TRUE(sub && buoy);
  EXPECT_FALSE(GameObject::Find("Levels/Mode2/Level3/DropPoint")) << "hidden until the buoy is in tow";
  Seconds(1);
  EXPECT_NEAR(buoy->transform()->position().y, 0, 0.5f) << "it floats";
  const Vector3 b = buoy->transform()->position();
  Place(sub, Vector3(b.x, -1, b.z - 3), 0);
  Frames(3);
  EXPECT_EQ(buoy->transform()->parent(), sub->transform()) << "in tow";
  EXPECT_FALSE(buoy->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(GameObject::Find("Levels/Mode2/Level3/DropPoint"));
  engine::Transform* towline = buoy->transform()->Find("Towline");
  ASSERT_TRUE(towline);
  EXPECT_TRUE(towline->gameObject()->activeInHierarchy()) << "the towline shows";
  const Vector3 offset = buoy->transform()->position() - sub->transform()->position();
  Place(sub, Vector3(b.x + 50, -1, b.z + 50), 0);
  Frames(2);
  EXPECT_LT(Vector3::Distance(buoy->transform()->position() - sub->transform()->position(), offset), 0.5f)
      << "it travels with the submarine";
}

}  // namespace
}  // namespace level_test
