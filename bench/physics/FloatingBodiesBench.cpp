// 1000 floating bodies: each gets a buoyancy force every physics step and casts one ray every frame.
// The same work runs through the engine (components, Rigidbody, Physics::Raycast, World::Step) and
// on Bullet directly; the figure that matters is the ratio of the two within one run
// (BM_EngineOverRawBullet's "ratio" counter; goal: at most 1.1).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kBodies = 1000;
constexpr float kStep = 0.02f;
constexpr float kWaterLevel = 0, kThreshold = 0.6f, kDensity = 0.125f, kDownForce = 4;

// Grid placement, bobbing a little around the water line.
btVector3 Start(int i) {
  return {static_cast<float>(i % 32) * 3.0f, -0.2f + static_cast<float>(i % 7) * 0.1f,
          static_cast<float>(i / 32) * 3.0f};
}

// The buoyancy rule of the game's floating objects; returns false above the water.
bool Buoyancy(float height, float vy, float gy, float& fy) {
  float factor = 1 - (height - kWaterLevel) / kThreshold;
  if (factor <= 0) return false;
  fy = -gy * (factor - vy * kDensity) - kDownForce;
  return true;
}

// ---- through the engine ------------------------------------------------------------------------

// Off in the variants that time the step alone.
bool g_rays = true;

class Floater : public engine::Behaviour {
  NAVAL_COMPONENT(Floater, engine::Behaviour)

 public:
  engine::Rigidbody* body = nullptr;
  int hits = 0;
  void FixedUpdate() override {
    float fy;
    engine::Vector3 p = transform()->position();
    if (Buoyancy(p.y, body->velocity().y, engine::Physics::gravity().y, fy))
      body->AddForceAtPosition({0, fy, 0}, p);
  }
  void Update() override {
    if (!g_rays) return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position() + engine::Vector3{0, 5, 0}, engine::Vector3::down(), hit, 10))
      ++hits;
  }
};

struct EngineScene {
  engine::World world;
  std::vector<Floater*> floaters;
  EngineScene() {
    for (int i = 0; i < kBodies; ++i) {
      engine::GameObject* go = engine::GameObject::Create("float");
      btVector3 s = Start(i);
      go->transform()->SetPosition({s.x(), s.y(), s.z()});
      go->AddComponent<engine::BoxCollider>();
      auto* rb = go->AddComponent<engine::Rigidbody>();
      rb->SetDrag(1);
      auto* f = go->AddComponent<Floater>();
      f->body = rb;
      floaters.push_back(f);
    }
  }
  void Frame() { world.Step(kStep); }
};

// ---- on Bullet directly ------------------------------------------------------------------------

struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  int hits = 0;
  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    btVector3 inertia;
    box.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kBodies; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
      info.m_startWorldTransform.setOrigin(Start(i));
      info.m_linearDamping = 0.02f;
      info.m_angularDamping = 0.05f;
      auto body = std::make_unique<btRigidBody>(info);
      body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  void Frame() {
    for (auto& b : bodies) {
      float fy;
      if (Buoyancy(b->getCenterOfMassPosition().y(), b->getLinearVelocity().y(), world.getGravity().y(), fy))
        b->applyCentralForce(btVector3(0, fy, 0));
    }
    world.stepSimulation(kStep, 1, kStep);
    if (!g_rays) return;
    for (auto& b : bodies) {
      btVector3 from = b->getCenterOfMassPosition() + btVector3(0, 5, 0);
      btVector3 to = from - btVector3(0, 10, 0);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      if (cb.hasHit()) ++hits;
    }
  }
};

template <class Scene>
void Warm(Scene& s) {
  for (int i = 0; i < 50; ++i) s.Frame();
}

void BM_Engine(benchmark::State& state) {
  EngineScene scene;
  Warm(scene);
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Engine)->Unit(benchmark::kMicrosecond);

void BM_RawBullet(benchmark::State& state) {
  RawScene scene;
  Warm(scene);
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMicrosecond);

// Both scenes side by side, frames interleaved so that both see the same machine state.
// Argument 1: the full work; 0: forces and steps only, no rays.
void BM_EngineOverRawBullet(benchmark::State& state) {
  g_rays = state.range(0) != 0;
  EngineScene ours;
  RawScene raw;
  Warm(ours);
  Warm(raw);
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, rawTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.Frame();
    auto t1 = Clock::now();
    raw.Frame();
    auto t2 = Clock::now();
    oursTime += t1 - t0;
    rawTime += t2 - t1;
  }
  int hits = 0;
  for (Floater* f : ours.floaters) hits += f->hits;
  state.counters["ratio"] = std::chrono::duration<double>(oursTime) / std::chrono::duration<double>(rawTime);
  state.counters["ourHitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(state.iterations() + 50);
  state.counters["rawHitsPerFrame"] = static_cast<double>(raw.hits) / static_cast<double>(state.iterations() + 50);
  g_rays = true;
}
BENCHMARK(BM_EngineOverRawBullet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

NAVAL_REFLECT(Floater) {}
