// N warships at sea, as the game runs them: every ship a BattleShip hull floating by its
// FLoatObjectScript and driven by its AIBattleShip; half of them sail for a far mark at full
// throttle, the other half lie within attack range of a near mark and launch an EnemyMissile (the
// game's own template) on every reload. Beside them, in the same run:
//   - "bare": the same bodies (hull box with the hull's centre of mass, detection sphere, the
//     missile template without its game components, launched at the same rate) in the engine,
//     the hulls floated and driven by the same buoyancy and throttle forces applied from the
//     benchmark's loop instead of by components;
//   - "raw": the same bodies on Bullet directly.
// The attackers' marks sit at the missiles' launch height, so every missile flies level and clear
// of the hulls in all three fleets.
// The figure is BM_Fleet's "gameOverBare" counter: what the game's components add to the engine's
// own cost of the same bodies (goal: at most 1.1). "bareOverRaw" is the engine's own overhead.
// Counting one fleet's instructions (its Frame is kept out of line for this):
//   valgrind --tool=callgrind --toggle-collect='*GameFleet::Frame*' naval_bench_naval --benchmark_filter='BM_Fleet/10/'
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/FLoatObjectScript.h"
#include "game/naval/Health.h"
#include "game/naval/Missile.h"
#include "game/naval/missileL.h"
#include "game/state/AllRef.h"

namespace {

constexpr float kStep = 0.02f;       // one physics step per frame
constexpr float kSpacing = 80;       // units between ships
constexpr float kReload = 3;         // s
constexpr float kMissileLife = 12;   // s
constexpr float kSailSpeed = 0.32f;  // with drag 2: 8 units/s
constexpr float kRange = 10;         // detection sphere radius (kept small: no ship sees another)

// The buoyancy rule of FLoatObjectScript with its defaults (surface 0, threshold 0.2, density
// 0.125, down force 4), for the fleets that float their hulls by hand; 0 above the threshold.
float Lift(float height, float vy, float gy) {
  const float factor = 1 - height / 0.2f;
  if (factor <= 0) return 0;
  return -gy * (factor - vy * 0.125f) - 4;
}

engine::Vector3 Place(int i, int n) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  return {static_cast<float>(i % side) * kSpacing, -0.08f, static_cast<float>(i / side) * kSpacing};
}
bool Attacker(int i) { return i % 2 == 1; }

engine::GameObject* Hull(int i, int n) {
  engine::GameObject* go = engine::GameObject::Create("ship");
  go->SetActive(false);
  go->SetLayer(engine::Layers::Body);
  go->transform()->SetPosition(Place(i, n));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetDrag(2);
  body->SetAngularDrag(3);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 0.4f, 0});
  box->SetSize({4.5f, 2.4f, 17});
  return go;
}

struct GameFleet {
  engine::World world;
  GameFleet(int n) {
    engine::Log::SetQuiet(true);
    engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
    engine::GameObject* missile = world.GetSystem<engine::SceneLoader>().Template("EnemyMissile");
    // Every level scene has its directory of shared references; without one each launch searches.
    engine::GameObject::Create("LevelServices")->AddComponent<AllRef>();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = Hull(i, n);
      go->AddComponent<FLoatObjectScript>();
      go->AddComponent<Health>()->SetStartingHealth(40);
      auto* hull = go->AddComponent<BattleShip>();
      hull->Type = BattleShip::ShipType::Enemy;
      hull->sailSpeed = kSailSpeed;
      hull->timeBetweenAttacks = kReload;
      hull->misslePref = missile;
      hull->missleYfactor = 4;
      auto* ai = go->AddComponent<AIBattleShip>();
      ai->radarRange = kRange;
      engine::GameObject* mark = engine::GameObject::Create("mark");
      mark->transform()->SetPosition(Place(i, n) + engine::Vector3(0, 4, Attacker(i) ? 40.0f : 100000.0f));
      ai->target = mark->transform();
      go->SetActive(true);
    }
  }
  [[gnu::noinline]] void Frame() { world.Step(kStep); }
};

struct BareFleet {
  engine::World world;
  std::vector<engine::Transform*> launchers;
  std::vector<engine::Rigidbody*> floaters, sailers;
  engine::GameObject* missile = nullptr;
  float glideSpeed = 0;  // the game missile's, units/s
  float clock = 0;
  int salvo = 0;
  BareFleet(int n) {
    // The game's missile with its game components taken off: the same body, collider, meshes and
    // flame, flown by its launch velocity alone.
    engine::Log::SetQuiet(true);
    engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
    engine::GameObject* prefab = world.GetSystem<engine::SceneLoader>().Template("EnemyMissile");
    missile = engine::Instantiate(prefab, engine::Vector3(-1000, 50, -1000), engine::Quaternion::identity());
    missile->SetActive(false);
    world.DestroyImmediate(missile->GetComponent<Missile>());
    glideSpeed = missile->GetComponent<missileL>()->speed;
    world.DestroyImmediate(missile->GetComponent<missileL>());
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = Hull(i, n);
      auto* range = go->AddComponent<engine::SphereCollider>();
      range->SetIsTrigger(true);
      range->SetRadius(kRange);
      auto* body = go->GetComponent<engine::Rigidbody>();
      // The game's hull sets its centre of mass (BattleShip's COM, here the origin) on its first
      // step; left to the engine it would sit at the box's centre, a different body.
      body->SetCenterOfMass(engine::Vector3::zero());
      floaters.push_back(body);
      if (!Attacker(i)) sailers.push_back(body);
      go->SetActive(true);
      if (Attacker(i)) launchers.push_back(go->transform());
    }
  }
  [[gnu::noinline]] void Frame() {
    engine::WorldScope in(world);
    clock += kStep;
    if (clock >= kReload * static_cast<float>(salvo + 1)) {
      ++salvo;
      for (engine::Transform* t : launchers) {
        // Launched as the game's hull launches, flown straight along the line the game's missile
        // glides (to the mark 40 units ahead at launch height, and on).
        const engine::Vector3 from = t->position() + t->up() * 4.0f;
        const engine::Vector3 mark = t->position() + engine::Vector3(0, 4, 40);
        engine::GameObject* copy = engine::Instantiate(missile, from, t->rotation());
        copy->SetActive(true);
        copy->GetComponent<engine::Rigidbody>()->SetVelocity((mark - from).normalized() * glideSpeed);
        engine::Destroy(copy, kMissileLife);
      }
    }
    // The hulls float and sail as the game's would, by the same forces applied from here.
    for (engine::Rigidbody* body : floaters) {
      const engine::Vector3 p = body->position();
      const float fy = Lift(p.y, body->velocity().y, -9.81f);
      if (fy != 0) body->AddForceAtPosition({0, fy, 0}, p);
    }
    for (engine::Rigidbody* body : sailers)
      body->AddForce(body->rotation() * engine::Vector3(0, 0, kSailSpeed), engine::ForceMode::VelocityChange);
    world.Step(kStep);
  }
};

struct RawFleet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btCompoundShape hull;
  btBoxShape box{btVector3(2.25f, 1.2f, 8.5f)};
  btSphereShape range{kRange};
  btSphereShape warhead{0.7f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRigidBody>> missiles;
  std::vector<int> launchers;
  float clock = 0;
  int salvo = 0;
  RawFleet(int n) {
    world.setGravity(btVector3(0, -9.81f, 0));
    btTransform local;
    local.setIdentity();
    local.setOrigin(btVector3(0, 0.4f, 0));
    hull.addChildShape(local, &box);
    btVector3 inertia;
    hull.calculateLocalInertia(1, inertia);
    for (int i = 0; i < n; ++i) {
      engine::Vector3 p = Place(i, n);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &hull, inertia);
      info.m_startWorldTransform.setIdentity();
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setDamping(2 * kStep, 3 * kStep);
      world.addRigidBody(body.get());
      // The detection sphere, a ghost that only reports overlaps.
      auto sensor = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &range));
      sensor->setCollisionFlags(sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
      sensor->setWorldTransform(info.m_startWorldTransform);
      world.addRigidBody(sensor.get());
      if (Attacker(i)) launchers.push_back(static_cast<int>(bodies.size()));
      bodies.push_back(std::move(body));
      bodies.push_back(std::move(sensor));
    }
  }
  void Frame() {
    clock += kStep;
    if (clock >= kReload * static_cast<float>(salvo + 1)) {
      ++salvo;
      // Missiles older than their life go first.
      const size_t keep = launchers.size() * static_cast<size_t>(kMissileLife / kReload);
      if (missiles.size() + launchers.size() > keep) {
        const size_t oldest = std::min(launchers.size(), missiles.size());  // one salvo
        for (size_t k = 0; k < oldest; ++k) world.removeRigidBody(missiles[k].get());
        missiles.erase(missiles.begin(), missiles.begin() + static_cast<long>(oldest));
      }
      for (int index : launchers) {
        btRigidBody::btRigidBodyConstructionInfo info(0.2f, nullptr, &warhead);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(bodies[static_cast<size_t>(index)]->getCenterOfMassPosition() + btVector3(0, 4, 0));
        auto m = std::make_unique<btRigidBody>(info);
        m->setCollisionFlags(m->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        m->setActivationState(DISABLE_DEACTIVATION);
        m->setGravity(btVector3(0, 0, 0));
        m->setLinearVelocity(btVector3(0, 0, 22));  // the game missile's glide speed
        world.addRigidBody(m.get());
        missiles.push_back(std::move(m));
      }
    }
    for (size_t i = 0; i < bodies.size(); i += 2) {  // hulls; their sensors follow them
      btRigidBody& hullBody = *bodies[i];
      const float fy = Lift(hullBody.getCenterOfMassPosition().y(), hullBody.getLinearVelocity().y(), -9.81f);
      if (fy != 0) hullBody.applyCentralForce(btVector3(0, fy, 0));
      if (!Attacker(static_cast<int>(i / 2))) hullBody.setLinearVelocity(hullBody.getLinearVelocity() + btVector3(0, 0, kSailSpeed));
      bodies[i + 1]->setWorldTransform(hullBody.getWorldTransform());
    }
    world.stepSimulation(kStep, 1, kStep);
  }
};

// This thread's CPU time: on a machine shared with other work, wall time mostly measures the
// others; the time the fleets themselves took is what the ratios compare.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The three fleets live side by side (each world current while it steps) and sail in lockstep:
// a round runs the same stretch of frames on each of them in turn, in each of the six orders in
// rotation, so that a burst of load on the machine or a salvo falls on all three alike and each
// fleet follows each of the others (and the caches they leave) as often.
// The ratios are the medians of the rounds' ratios; the times per frame are the totals.
void BM_Fleet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int frames = 2 * (n >= 3000 ? 100 : n >= 1000 ? 200 : 600);  // timed, per fleet
  // Short stretches, so that the three fleets meet the machine in the same state; many of them,
  // so that the median sees through bursts of other work.
  constexpr int kStretch = 2;
  const int rounds = frames / kStretch;
  std::vector<double> gameOverBare, bareOverRaw;
  double game = 0, bare = 0, raw = 0, missiles = 0;
  for (auto _ : state) {
    GameFleet gameFleet(n);
    BareFleet bareFleet(n);
    RawFleet rawFleet(n);
    for (int i = 0; i < 200; ++i) {  // 4 s: the first salvoes are in the air
      gameFleet.Frame();
      bareFleet.Frame();
      rawFleet.Frame();
    }
    auto time = [](auto& fleet) {
      const double t0 = ThreadSeconds();
      for (int i = 0; i < kStretch; ++i) fleet.Frame();
      return ThreadSeconds() - t0;
    };
    for (int round = 0; round < rounds; ++round) {
      double g = 0, b = 0, r = 0;
      switch (round % 6) {
        case 0: g = time(gameFleet), b = time(bareFleet), r = time(rawFleet); break;
        case 1: b = time(bareFleet), r = time(rawFleet), g = time(gameFleet); break;
        case 2: r = time(rawFleet), g = time(gameFleet), b = time(bareFleet); break;
        case 3: g = time(gameFleet), r = time(rawFleet), b = time(bareFleet); break;
        case 4: r = time(rawFleet), b = time(bareFleet), g = time(gameFleet); break;
        default: b = time(bareFleet), g = time(gameFleet), r = time(rawFleet); break;
      }
      gameOverBare.push_back(g / b);
      bareOverRaw.push_back(b / r);
      game += g, bare += b, raw += r;
    }
    engine::WorldScope in(gameFleet.world);
    missiles = static_cast<double>(engine::FindObjectsOfType<Missile>().size());
  }
  const double total = static_cast<double>(state.iterations()) * rounds * kStretch;
  state.counters["gameOverBare"] = Median(gameOverBare);
  state.counters["bareOverRaw"] = Median(bareOverRaw);
  state.counters["gameMsPerFrame"] = game * 1000 / total;
  state.counters["bareMsPerFrame"] = bare * 1000 / total;
  state.counters["rawMsPerFrame"] = raw * 1000 / total;
  state.counters["missilesInFlight"] = missiles;
}
BENCHMARK(BM_Fleet)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
