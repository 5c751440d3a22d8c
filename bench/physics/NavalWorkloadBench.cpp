// The naval workload: N ships (boxes 10 × 3 × 30) float, sail and steer under forces applied every
// 50 Hz physics step, each casts one 600-unit ray ahead every frame and launches a missile body
// every 3 s that lives 12 s; 60 frames per second, one thread. It runs once through the engine
// (GameObject, Rigidbody, BoxCollider, Physics::Raycast, Instantiate and Destroy of missile objects)
// and once on Bullet directly, stepping the same bodies with the same rules.
//
// BM_NavalEngineOverRawBullet/N runs both in one process, in rounds of six frames (five steps)
// whose order alternates; its counters are the figures:
//   ratio            median over rounds of engine time / raw Bullet time (goal: <= 1.1 at N = 1000,
//                    <= 1.2 at N = 3000)
//   engineNsPerShip  engine time per frame and ship; rawNsPerShip the same on Bullet directly
//   motionDiff       largest gap between a ship's two poses, as a share of the distance sailed
//   engineHits, rawHits  rays that hit per frame; bodies, rawBodies at the end (the two should agree)
// BM_NavalEngine/N and BM_NavalRaw/N run one side alone, for profilers; counting instructions of the
// measured frames only (not the scene's first frames, where the engine puts its new bodies in):
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' naval_bench_physics_naval
//            --benchmark_filter='BM_NavalEngine/1000/'
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// ---- the rules both sides follow ----------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;

constexpr float kShipMass = 2000;
const btVector3 kHullHalf(5, 1.5f, 15);
constexpr float kSpacing = 200;     // between ships' starting points; their turning circles never meet
constexpr float kSail = 2;          // forward thrust, units/s²
constexpr float kDrag = 0.5f;       // so the ships settle at kSail / kDrag = 4 units/s
constexpr float kYaw = 0.1f;        // steering, rad/s²
constexpr float kAngularDrag = 1;   // so they turn at kYaw / kAngularDrag = 0.1 rad/s
constexpr float kBowOffset = 16;    // rays start just ahead of the bow
constexpr float kRayLength = 600;

constexpr float kMissileMass = 50;
const btVector3 kMissileHalf(0.25f, 0.25f, 1);
constexpr float kMissileSpeed = 50;
constexpr float kMissileHeight = 8;  // above the hulls
constexpr float kLaunchPeriod = 3;
constexpr float kMissileLife = 12;

// Upward acceleration of a hull whose centre is at `height` and sinks at `vy`: twice gravity when
// fully under, none when clear of the water, damped; it floats with its centre on the water line.
float Lift(float height, float vy) {
  float submerged = std::clamp(0.5f - height / (2 * kHullHalf.y()), 0.0f, 1.0f);
  return -kGravity * 2 * submerged - vy;
}

btVector3 ShipStart(int i, int n) {
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  return {static_cast<float>(i % columns) * kSpacing, 0, static_cast<float>(i / columns) * kSpacing};
}
float ShipHeading(int i) { return static_cast<float>((i * 37) % 360) * std::numbers::pi_v<float> / 180; }
float ShipSteer(int i) { return i % 2 ? kYaw : -kYaw; }
// Launches are spread over the period so that some happen in every frame, between the rays.
float FirstLaunch(int i, int n) { return kLaunchPeriod * static_cast<float>(i) / static_cast<float>(n); }

// The scene starts in its steady state: each ship already has the missiles of its last launches in
// flight (launched from its starting point), `age` seconds old.
template <class Fn>
void ForEachMissileInFlight(int n, Fn&& fn) {
  for (int i = 0; i < n; ++i)
    for (float launch = FirstLaunch(i, n) - kLaunchPeriod; launch > -kMissileLife; launch -= kLaunchPeriod)
      fn(i, -launch);
}

// ---- through the engine ------------------------------------------------------------------------

class NavalShip : public engine::Behaviour {
  NAVAL_COMPONENT(NavalShip, engine::Behaviour)

 public:
  engine::Rigidbody* body = nullptr;
  const engine::GameObject* missile = nullptr;  // the template
  float steer = 0;
  float nextLaunch = 0;
  int hits = 0;

  void FixedUpdate() override {
    float y = transform()->position().y;
    body->AddForce({0, Lift(y, body->velocity().y), 0}, engine::ForceMode::Acceleration);
    body->AddRelativeForce({0, 0, kSail}, engine::ForceMode::Acceleration);
    body->AddRelativeTorque({0, steer, 0}, engine::ForceMode::Acceleration);
  }
  void Update() override {
    engine::Transform* t = transform();
    engine::Vector3 forward = t->forward();
    if (engine::Time::time() >= nextLaunch) {
      nextLaunch += kLaunchPeriod;
      Launch(t->position(), t->rotation(), 0);
    }
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(t->position() + forward * kBowOffset, forward, hit, kRayLength)) ++hits;
  }
  void Launch(engine::Vector3 from, engine::Quaternion heading, float age) {
    engine::Vector3 velocity = heading * engine::Vector3::forward() * kMissileSpeed;
    engine::GameObject* m =
        engine::Instantiate(missile, from + engine::Vector3{0, kMissileHeight, 0} + velocity * age, heading);
    m->GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    engine::Destroy(m, kMissileLife - age);
  }
};

class EngineNaval {
 public:
  explicit EngineNaval(int n) {
    engine::World& w = engine::World::Current();
    engine::GameObject* missile = w.CreateObject("Missile", w.templateScene());
    auto* mb = missile->AddComponent<engine::Rigidbody>();
    mb->SetMass(kMissileMass);
    mb->SetUseGravity(false);
    missile->AddComponent<engine::BoxCollider>()->SetSize({2 * kMissileHalf.x(), 2 * kMissileHalf.y(),
                                                          2 * kMissileHalf.z()});
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Ship");
      btVector3 s = ShipStart(i, n);
      go->transform()->SetPositionAndRotation({s.x(), s.y(), s.z()},
                                              engine::Quaternion::AngleAxis(ShipHeading(i) * 180 / std::numbers::pi_v<float>,
                                                                            engine::Vector3::up()));
      go->AddComponent<engine::BoxCollider>()->SetSize({2 * kHullHalf.x(), 2 * kHullHalf.y(), 2 * kHullHalf.z()});
      auto* rb = go->AddComponent<engine::Rigidbody>();
      rb->SetMass(kShipMass);
      rb->SetDrag(kDrag);
      rb->SetAngularDrag(kAngularDrag);
      auto* ship = go->AddComponent<NavalShip>();
      ship->body = rb;
      ship->missile = missile;
      ship->steer = ShipSteer(i);
      ship->nextLaunch = FirstLaunch(i, n);
      ships_.push_back(ship);
    }
    ForEachMissileInFlight(n, [&](int i, float age) {
      engine::Transform* t = ships_[static_cast<size_t>(i)]->transform();
      ships_[static_cast<size_t>(i)]->Launch(t->position(), t->rotation(), age);
    });
  }
  [[gnu::noinline]] void Frame() { world_.Step(kFrame); }
  int Hits() const {
    int hits = 0;
    for (const NavalShip* s : ships_) hits += s->hits;
    return hits;
  }
  int BodyCount() const {
    return static_cast<int>(engine::World::Current().GetSystem<engine::PhysicsWorld>().bodyCount());
  }
  btVector3 ShipPosition(size_t i) const {
    engine::Vector3 p = ships_[i]->transform()->position();
    return {p.x, p.y, p.z};
  }

 private:
  engine::World world_;  // first: the objects below live in it
  std::vector<NavalShip*> ships_;
};

// ---- on Bullet directly ------------------------------------------------------------------------

class RawNaval {
 public:
  explicit RawNaval(int n) {
    world_.setGravity(btVector3(0, 0, 0));  // integrated below, as the engine does, with its drag rule
    btVector3 inertia;
    hull_.calculateLocalInertia(kShipMass, inertia);
    for (int i = 0; i < n; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(kShipMass, nullptr, &hull_, inertia);
      info.m_startWorldTransform.setOrigin(ShipStart(i, n));
      info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 1, 0), ShipHeading(i)));
      info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.1f;
      auto body = std::make_unique<btRigidBody>(info);
      body->setFlags(0);  // no gyroscopic term, like the engine's bodies
      world_.addRigidBody(body.get());
      ships_.push_back({std::move(body), ShipSteer(i), FirstLaunch(i, n)});
    }
    ForEachMissileInFlight(n, [&](int i, float age) {
      const btTransform& w = ships_[static_cast<size_t>(i)].body->getCenterOfMassTransform();
      Launch(w, age);
    });
    std::sort(missiles_.begin(), missiles_.end(), [](const Missile& a, const Missile& b) { return a.dies < b.dies; });
  }
  ~RawNaval() {
    for (auto& m : missiles_) world_.removeRigidBody(m.body.get());
    for (auto& s : ships_) world_.removeRigidBody(s.body.get());
  }

  [[gnu::noinline]] void Frame() {
    // The engine's clock, to the bit: steps fall on the same frames.
    accumulator_ += kFrame;
    const double step = kStep;
    while (accumulator_ >= step - 1e-7) {
      accumulator_ -= step;
      for (Ship& s : ships_) Push(s);
      world_.stepSimulation(kStep, 0, kStep);
    }
    time_ += kFrame;
    for (Ship& s : ships_) {
      const btTransform& w = s.body->getCenterOfMassTransform();
      if (static_cast<float>(time_) >= s.nextLaunch) {
        s.nextLaunch += kLaunchPeriod;
        Launch(w, 0);
      }
      btVector3 forward = w.getBasis().getColumn(2);
      btVector3 from = w.getOrigin() + forward * kBowOffset, to = from + forward * kRayLength;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world_.rayTest(from, to, cb);
      if (cb.hasHit()) ++hits_;
    }
    while (!missiles_.empty() && missiles_.front().dies <= time_) {
      world_.removeRigidBody(missiles_.front().body.get());
      missiles_.pop_front();
    }
  }
  int Hits() const { return hits_; }
  btVector3 ShipPosition(size_t i) const { return ships_[i].body->getCenterOfMassPosition(); }
  float MeanSpeed() const {
    float sum = 0;
    for (const Ship& s : ships_) sum += s.body->getLinearVelocity().length();
    return sum / static_cast<float>(ships_.size());
  }
  double Time() const { return time_; }
  int BodyCount() const { return world_.getNumCollisionObjects(); }

 private:
  struct Ship {
    std::unique_ptr<btRigidBody> body;
    float steer;
    float nextLaunch;
  };
  struct Missile {
    std::unique_ptr<btRigidBody> body;
    double dies;
  };

  // Forces of one step, then drag v <- v / (1 + drag * dt).
  void Push(Ship& s) {
    btRigidBody& b = *s.body;
    const btMatrix3x3& basis = b.getCenterOfMassTransform().getBasis();
    btVector3 v = b.getLinearVelocity();
    btVector3 a = btVector3(0, kGravity + Lift(b.getCenterOfMassPosition().y(), v.y()), 0) +
                  basis * btVector3(0, 0, kSail);
    b.setLinearVelocity((v + a * kStep) / (1 + kDrag * kStep));
    btVector3 w = b.getAngularVelocity() + basis * btVector3(0, s.steer, 0) * kStep;
    b.setAngularVelocity(w / (1 + kAngularDrag * kStep));
    b.activate();
  }
  void Launch(const btTransform& ship, float age) {
    btVector3 velocity = ship.getBasis().getColumn(2) * kMissileSpeed;
    btVector3 inertia;
    dart_.calculateLocalInertia(kMissileMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kMissileMass, nullptr, &dart_, inertia);
    info.m_startWorldTransform = ship;
    info.m_startWorldTransform.setOrigin(ship.getOrigin() + btVector3(0, kMissileHeight, 0) + velocity * age);
    info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(0);
    body->setLinearVelocity(velocity);
    world_.addRigidBody(body.get());
    missiles_.push_back({std::move(body), time_ + kMissileLife - age});
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btBoxShape hull_{kHullHalf};
  btBoxShape dart_{kMissileHalf};
  std::vector<Ship> ships_;
  std::deque<Missile> missiles_;  // in order of death: all live as long
  double accumulator_ = 0;
  double time_ = 0;
  int hits_ = 0;
};

// ---- benchmarks --------------------------------------------------------------------------------

constexpr int kWarmFrames = 30;
constexpr int kRoundFrames = 6;  // five physics steps

template <class Scene>
double TimeFrames(Scene& s, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) s.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_NavalEngineOverRawBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  EngineNaval ours(n);
  RawNaval raw(n);
  TimeFrames(ours, kWarmFrames);
  TimeFrames(raw, kWarmFrames);
  std::vector<double> ratios;
  double oursTotal = 0, rawTotal = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    double o, r;
    if (oursFirst) {
      o = TimeFrames(ours, kRoundFrames);
      r = TimeFrames(raw, kRoundFrames);
    } else {
      r = TimeFrames(raw, kRoundFrames);
      o = TimeFrames(ours, kRoundFrames);
    }
    oursFirst = !oursFirst;
    ratios.push_back(o / r);
    oursTotal += o;
    rawTotal += r;
  }
  std::sort(ratios.begin(), ratios.end());
  const double frames = static_cast<double>(state.iterations()) * kRoundFrames;
  const double allFrames = frames + kWarmFrames;
  double gap = 0;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i)
    gap = std::max(gap, static_cast<double>((ours.ShipPosition(i) - raw.ShipPosition(i)).length()));
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["engineNsPerShip"] = oursTotal / frames / n * 1e9;
  state.counters["rawNsPerShip"] = rawTotal / frames / n * 1e9;
  state.counters["motionDiff"] = gap / (raw.MeanSpeed() * raw.Time());
  state.counters["engineHits"] = ours.Hits() / allFrames;
  state.counters["rawHits"] = raw.Hits() / allFrames;
  state.counters["bodies"] = ours.BodyCount();
  state.counters["rawBodies"] = raw.BodyCount();
}
BENCHMARK(BM_NavalEngineOverRawBullet)->Arg(10)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavalEngineOverRawBullet)->Arg(100)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavalEngineOverRawBullet)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavalEngineOverRawBullet)->Arg(3000)->Iterations(25)->Unit(benchmark::kMillisecond);

template <class Scene>
[[gnu::noinline]] void MeasuredFrame(Scene& scene) {
  scene.Frame();
}

template <class Scene>
void RunAlone(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  TimeFrames(scene, kWarmFrames);
  for (auto _ : state) MeasuredFrame(scene);
  state.counters["nsPerShip"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_NavalEngine(benchmark::State& state) { RunAlone<EngineNaval>(state); }
void BM_NavalRaw(benchmark::State& state) { RunAlone<RawNaval>(state); }
BENCHMARK(BM_NavalEngine)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavalRaw)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

NAVAL_REFLECT(NavalShip) {}
