// N soldiers chasing the robot across one navigation mesh: every physics step each soldier asks
// for a fresh route to the robot, every frame it steers along its route. The same work runs
// through the game (Patrol on NavMeshAgent, World::Step) and on Detour directly (one
// dtPathCorridor per soldier, findPath each step, corners and moves each frame), interleaved frame
// by frame in one run. Counters: "game_us" and "detour_us" per frame, "ratio" (goal: at most 1.5)
// and "game_us_per_soldier" (flat from 50 to 200 soldiers means linear).
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/EventManager.h"
#include "game/state/AllRef.h"
#include "game/transformer/Character.h"
#include "game/transformer/Patrol.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMaxPath = 256;
constexpr float kSpeed = 4.5f;

using engine::GameObject;
using engine::Vector3;

// Where soldier i starts: a ring around the yard's centre.
Vector3 StartOf(int i, int n) {
  float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
  return {std::cos(a) * 60, 0, std::sin(a) * 60};
}
// The robot walks a slow circle, so every route changes every step.
Vector3 RobotAt(double t) {
  return {static_cast<float>(std::cos(t * 0.2) * 20), 0, static_cast<float>(std::sin(t * 0.2) * 20)};
}

struct GameSide {
  engine::World world;
  GameObject* robot = nullptr;

  explicit GameSide(int n) {
    engine::Log::SetQuiet(true);
    world.CreateScene("Yard");
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({240, 1, 240});
    // Crates to walk around, so routes have corners.
    for (int i = 0; i < 16; ++i) {
      GameObject* crate = GameObject::Create("Crate");
      crate->transform()->SetPosition({static_cast<float>(i % 4) * 24 - 36, 1, static_cast<float>(i / 4) * 24 - 36});
      crate->AddComponent<engine::BoxCollider>()->SetSize({6, 2, 6});
    }
    ground->AddComponent<engine::NavMeshSurface>()->cellSize = 0.5f;

    robot = GameObject::Create("Robot");
    robot->SetTag("Player");
    robot->transform()->SetPosition(RobotAt(0));
    GameObject* services = GameObject::Create("LevelServices");
    services->AddComponent<EventManager>();
    auto* refs = services->AddComponent<AllRef>();
    refs->PlayerMain = robot;
    GameObject* hub = GameObject::Create("PlayerMachine");
    hub->SetActive(false);
    Character* character = hub->AddComponent<Character>();
    hub->SetActive(true);
    character->currentController = robot;

    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Soldier");
      go->transform()->SetPosition(StartOf(i, n));
      go->SetActive(false);
      go->AddComponent<engine::NavMeshAgent>()->speed = kSpeed;
      auto* patrol = go->AddComponent<Patrol>();
      patrol->StartChaseDistance = 1000;  // all of them chase from the first step
      patrol->LoseDistance = 2000;
      patrol->AttackRange = 2;
      patrol->runspeed = kSpeed;
      go->SetActive(true);
    }
    world.Step(kFrame);
  }
  void Frame() {
    robot->transform()->SetPosition(RobotAt(engine::Time::time()));
    world.Step(kFrame);
  }
};

// The same soldiers on Detour: one corridor each, a new route to the robot every physics step,
// corners and a move every frame.
struct DetourSide {
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  std::vector<dtPathCorridor> corridors;
  double time = 0, accumulator = 0;

  DetourSide(const dtNavMesh* mesh, int n) : corridors(static_cast<size_t>(n)) {
    query->init(mesh, 2048);
    for (int i = 0; i < n; ++i) {
      corridors[static_cast<size_t>(i)].init(kMaxPath);
      Vector3 p = StartOf(i, n);
      float pos[3] = {p.x, p.y, p.z}, ext[3] = {2, 4, 2}, nearest[3];
      dtPolyRef ref = 0;
      query->findNearestPoly(pos, ext, &filter, &ref, nearest);
      corridors[static_cast<size_t>(i)].reset(ref, nearest);
    }
  }
  ~DetourSide() { dtFreeNavMeshQuery(query); }

  void Plan(dtPathCorridor& c, const float* target) {
    float ext[3] = {2, 4, 2}, end[3];
    dtPolyRef endRef = 0;
    if (dtStatusFailed(query->findNearestPoly(target, ext, &filter, &endRef, end)) || !endRef) return;
    dtPolyRef path[kMaxPath];
    int count = 0;
    query->findPath(c.getFirstPoly(), endRef, c.getPos(), end, &filter, path, &count, kMaxPath);
    if (count) c.setCorridor(end, path, count);
  }
  void Frame() {
    accumulator += kFrame;
    time += kFrame;
    Vector3 robot = RobotAt(time);
    float target[3] = {robot.x, robot.y, robot.z};
    while (accumulator >= 0.02) {
      accumulator -= 0.02;
      for (auto& c : corridors) Plan(c, target);
    }
    for (auto& c : corridors) {
      float corners[3 * 4];
      unsigned char flags[4];
      dtPolyRef refs[4];
      int n = c.findCorners(corners, flags, refs, 4, query, &filter);
      if (!n) continue;
      float dir[3];
      dtVsub(dir, corners, c.getPos());
      dir[1] = 0;
      float len = dtVlen(dir);
      if (len < 1e-4f) continue;
      float stepLen = std::min(len, kSpeed * kFrame);
      float to[3];
      dtVmad(to, c.getPos(), dir, stepLen / len);
      c.movePosition(to, query, &filter);
      c.optimizePathVisibility(corners + 3 * std::min(1, n - 1), 30, query, &filter);
    }
  }
};

void BM_SoldiersOverRawDetour(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GameSide game(n);
  DetourSide raw(game.world.GetSystem<engine::NavSystem>().detourMesh(), n);
  double gameSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    game.Frame();
    auto t1 = std::chrono::steady_clock::now();
    raw.Frame();
    auto t2 = std::chrono::steady_clock::now();
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["game_us"] = gameSeconds / frames * 1e6;
  state.counters["detour_us"] = rawSeconds / frames * 1e6;
  state.counters["ratio"] = gameSeconds / rawSeconds;
  state.counters["game_us_per_soldier"] = gameSeconds / frames * 1e6 / n;
  state.counters["detour_us_per_soldier"] = rawSeconds / frames * 1e6 / n;
}
BENCHMARK(BM_SoldiersOverRawDetour)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
