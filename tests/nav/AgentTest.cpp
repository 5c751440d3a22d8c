// Agents on a small walled yard: a patrol of three points around a wall, and the agent's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace test {

// Walks its points in a loop the way the game's soldiers do: the next one once the agent has no
// route pending and is within half a unit of the current one.
class Walker : public Behaviour {
  NAVAL_COMPONENT(Walker, Behaviour)

 public:
  std::vector<Vector3> points;
  int next = 0;
  std::vector<int> reached;
  std::vector<Vector3> reachedAt;
  NavMeshAgent* agent = nullptr;

  void Start() override {
    agent = GetComponent<NavMeshAgent>();
    agent->autoBraking = false;
    GoToNext();
  }
  void Update() override {
    if (agent->pathPending() || agent->remainingDistance() >= 0.5f) return;
    reached.push_back((next + static_cast<int>(points.size()) - 1) % static_cast<int>(points.size()));
    reachedAt.push_back(transform()->position());
    GoToNext();
  }
  void GoToNext() {
    agent->SetDestination(points[static_cast<size_t>(next)]);
    next = (next + 1) % static_cast<int>(points.size());
  }
};

NAVAL_REFLECT(Walker) {}

}  // namespace test

namespace {

constexpr float kFrame = 0.02f;

// A 20 x 20 yard (top at y = 0) with a wall 2 wide and 12 long down its middle (x = -1 .. 1,
// z = -6 .. 6), marked walkable by a surface on the yard.
class Yard : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* yard = GameObject::Create("Yard");
    yard->transform()->SetPosition({0, -0.5f, 0});
    yard->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1, 0});
    wall->AddComponent<BoxCollider>()->SetSize({2, 2, 12});
    surface = yard->AddComponent<NavMeshSurface>();
  }
  NavMeshAgent* Soldier(Vector3 at) {
    GameObject* go = GameObject::Create("Soldier");
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 20;
    agent->radius = 0.4f;
    return agent;
  }
  static bool InsideWall(Vector3 p, float margin) { return std::fabs(p.x) < 1 + margin && std::fabs(p.z) < 6 + margin; }

  World world;
  NavMeshSurface* surface = nullptr;
};

}  // namespace

TEST_F(Yard, ASoldierPatrolsThreePointsAroundTheWall) {
  NavMeshAgent* agent = Soldier({0, 0, -8});
  auto* walker = agent->gameObject()->AddComponent<test::Walker>();
  walker->points = {{6, 0, 0}, {-6, 0, 0}, {0, 0, 8}};
  float topSpeed = 0;
  bool hitWall = false;
  int moving = 0, facing = 0;
  for (int frame = 0; frame < 800 && walker->reached.size() < 4; ++frame) {
    world.Step(kFrame);
    Vector3 p = agent->transform()->position();
    hitWall |= InsideWall(p, 0.3f);
    Vector3 v = agent->velocity();
    topSpeed = std::max(topSpeed, v.magnitude());
    if (v.magnitude() > 1) {
      ++moving;
      facing += Vector3::Dot(agent->transform()->forward(), v.normalized()) > 0.95f;
    }
    EXPECT_NEAR(p.y, 0, 0.15f) << "stays on the yard's surface";
  }
  ASSERT_EQ(walker->reached, (std::vector<int>{0, 1, 2, 0})) << "the route loops in order";
  for (size_t i = 0; i < walker->reached.size(); ++i) {
    Vector3 target = walker->points[static_cast<size_t>(walker->reached[i])];
    EXPECT_LT(Vector3::Distance(walker->reachedAt[i], target), 0.55f) << "point " << i;
  }
  EXPECT_FALSE(hitWall) << "walks around the wall, never through it";
  EXPECT_LE(topSpeed, 4.0f + 1e-3f);
  EXPECT_GT(topSpeed, 3.9f);
  // Turning at 120 degrees a second, it faces the way it walks on most of the route.
  EXPECT_GT(facing, moving / 2);
}

TEST_F(Yard, RoutesGoAroundTheWallAndPointsSnapToTheSurface) {
  world.Step(kFrame);  // the surface builds at the start of a frame
  ASSERT_TRUE(NavMesh::isBuilt());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPath::Status::Complete);
  EXPECT_GE(path.corners.size(), 3u);
  EXPECT_GT(path.Length(), 2 * std::sqrt(6.0f * 6.0f + 6.0f * 6.0f) - 0.5f);  // by an end of the wall
  for (Vector3 c : path.corners) EXPECT_FALSE(InsideWall(c, 0.2f));

  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5, 3, 5}, hit, 4));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 50}, hit, 4)) << "off the yard";
}

TEST_F(Yard, AgentControls) {
  struct Case {
    const char* name;
    std::function<void(NavMeshAgent*)> setup;    // before the walk
    std::function<void(NavMeshAgent*)> midway;   // after 1 s of walking
    float expectedX;                             // where it ends, walking from x = 2 toward x = 9 (z = -8)
    bool hasPath;
  };
  const std::vector<Case> cases = {
      {"arrives", nullptr, nullptr, 9, true},
      {"stops short by the stopping distance", [](NavMeshAgent* a) { a->stoppingDistance = 3; }, nullptr, 6, true},
      {"stopped agents stay put", nullptr, [](NavMeshAgent* a) { a->isStopped = true; }, 6, true},
      {"a reset path ends the walk", nullptr, [](NavMeshAgent* a) { a->ResetPath(); }, 6, false},
      {"warped agents start over where they land", nullptr, [](NavMeshAgent* a) { a->Warp({-4, 0, -8}); }, -4,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SetUp();
    NavMeshAgent* agent = Soldier({2, 0, -8});
    agent->acceleration = 1000;  // reach full speed at once: positions are easy to predict
    if (c.setup) c.setup(agent);
    w.Step(kFrame);
    ASSERT_TRUE(agent->SetDestination({9, 0, -8}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 7, 0.1f);
    for (int i = 0; i < 50; ++i) w.Step(kFrame);  // 1 s at 4 units/s
    EXPECT_NEAR(agent->transform()->position().x, 6, 0.1f);
    if (c.midway) c.midway(agent);
    for (int i = 0; i < 150; ++i) w.Step(kFrame);
    EXPECT_NEAR(agent->transform()->position().x, c.expectedX, 0.1f);
    EXPECT_EQ(agent->hasPath(), c.hasPath);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
  }
}

TEST_F(Yard, AgentsWithoutASurfaceSayWhyAndRemovedAgentsStop) {
  NavMeshAgent* agent = Soldier({2, 0, -8});
  world.Step(kFrame);
  ASSERT_TRUE(agent->SetDestination({9, 0, -8}));
  EXPECT_NEAR(agent->remainingDistance(), 7, 0.1f);
  world.Run(10, kFrame);
  Destroy(agent);  // at the end of this frame: the agent still takes this frame's step
  world.Step(kFrame);
  float x = GameObject::Find("Soldier")->transform()->position().x;
  world.Run(20, kFrame);
  GameObject* soldier = GameObject::Find("Soldier");
  ASSERT_NE(soldier, nullptr);
  EXPECT_FLOAT_EQ(soldier->transform()->position().x, x);

  Log::SetQuiet(true);
  Destroy(surface);  // the only surface goes: so does the mesh
  world.Step(kFrame);
  EXPECT_FALSE(NavMesh::isBuilt());
  LogCapture log;
  NavMeshAgent* late = Soldier({0, 0, -8});
  EXPECT_FALSE(late->SetDestination({5, 0, -8}));
  EXPECT_FALSE(late->SetDestination({5, 0, -8}));
  EXPECT_EQ(log.Count("NavMeshAgent on 'Soldier': there is no navigation mesh to walk on"), 1);
  EXPECT_FALSE(late->SetDestination({NAN, 0, 0}));
  EXPECT_TRUE(log.Has("NavMeshAgent on 'Soldier': SetDestination got a position that is not finite; ignored"));
  Log::SetQuiet(false);
}
