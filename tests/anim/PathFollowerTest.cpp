// The path follower: steady speed along the waypoints, looping or stopping at the end.
#include <gtest/gtest.h>

#include "engine/anim/PathFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/World.h"

using namespace engine;

// Distance is speed x frames x 0.1 s. At speed 10, 15 frames cover 15 units: 10 to the corner and
// 5 along the next leg, with nothing lost at the turn. 40 frames cover 40 units, which overshoots
// the 30-unit route when not looping, or closes the square with its fourth side when looping.
TEST(PathFollower, MovesAtItsSpeedAlongTheRouteAndLoopsOrStops) {
  struct Case {
    const char* name;
    float speed;
    bool loop;
    int frames;  // of 0.1 s
    Vector3 expected;
    int heading;
    bool finished;
  };
  // A 10 x 10 square: (0,0,0) -> (10,0,0) -> (10,0,10) -> (0,0,10), 30 units end to end.
  const std::vector<Case> cases = {
      {"part way along the first leg", 5, true, 10, {5, 0, 0}, 1, false},
      {"round a corner within one frame", 10, true, 15, {10, 0, 5}, 2, false},
      {"stops at the last waypoint", 10, false, 40, {0, 0, 10}, 3, true},
      {"a loop comes back to the start", 10, true, 40, {0, 0, 0}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so no boat or waypoint carries over.
    World world;
    auto* f = GameObject::Create("boat")->AddComponent<PathFollower>();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10)}) {
      GameObject* wp = GameObject::Create("wp");
      wp->transform()->SetPosition(p);
      f->waypoints.push_back(wp->transform());
    }
    f->speed = c.speed;
    f->loop = c.loop;
    world.Run(c.frames, 0.1f);
    Vector3 at = f->transform()->position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-3);
    EXPECT_NEAR(at.z, c.expected.z, 1e-3);
    // The index is the waypoint being headed for: after a full loop it is 1, not 0, because the
    // start has just been reached.
    EXPECT_EQ(f->currentIndex(), c.heading);
    EXPECT_EQ(f->finished(), c.finished);
  }
}

TEST(PathFollower, SkipsDestroyedWaypointsAndFacesItsWay) {
  World world;
  auto* f = GameObject::Create("boat")->AddComponent<PathFollower>();
  // With 0 the boat is still expected to face fully along its way, so the value must not mean that
  // it never turns.
  f->turnSpeed = 0;
  GameObject* gone = GameObject::Create("gone");
  gone->transform()->SetPosition({0, 0, 50});
  GameObject* east = GameObject::Create("east");
  east->transform()->SetPosition({20, 0, 0});
  f->waypoints = {gone->transform(), east->transform()};
  f->loop = false;
  Destroy(gone);
  world.Step(0);  // the destruction lands at the end of a frame
  world.Run(10, 0.1f);
  // 5 units in 1 s come from the follower's default speed. Heading for the destroyed waypoint
  // would have shown up in z instead.
  EXPECT_NEAR(f->transform()->position().x, 5, 1e-3);
  EXPECT_NEAR(f->transform()->position().z, 0, 1e-3);
  EXPECT_NEAR(Vector3::Angle(f->transform()->forward(), Vector3::right()), 0, 0.1f);
}
