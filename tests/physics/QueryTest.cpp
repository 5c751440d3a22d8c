// Ray casts, sphere casts and overlaps: nearest hits, layer masks, triggers and what a hit names.
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Physics.h"

using namespace engine;
using test::ExpectNear;

namespace {

// A column of targets under a ray from y = 20 straight down, each a 1 x 1 x 1 box:
//   y 10 "water"   on Water          y 8 "ignored" on Ignore Raycast
//   y 6  "zone"    a trigger         y 4 "hull"    on Body, the child of a body "ship"
//   y 0  "ground"  on Default
class Queries : public test::PhysicsFixture {
 protected:
  void SetUp() override {
    Box(Object("water", {0, 10, 0}, Layers::Water), {1, 1, 1});
    Box(Object("ignored", {0, 8, 0}, Layers::IgnoreRaycast), {1, 1, 1});
    Box(Object("zone", {0, 6, 0}), {1, 1, 1}, true);
    GameObject* ship = Object("ship", {0, 3, 0});
    ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* hull = Object("hull", {}, Layers::Body);
    hull->transform()->SetParent(ship->transform(), false);
    hull->transform()->SetLocalPosition({0, 1, 0});
    Box(hull, {1, 1, 1});
    Box(Object("ground", {0, 0, 0}), {1, 1, 1});
  }
  static std::string Name(const RaycastHit& h) { return h.collider ? h.collider->name() : "-"; }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

// Each expected distance is 20 minus the top face of the box: water's top is at 10.5, so 9.5; the
// ground's is at 0.5, so 19.5.
TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    std::string first;  // "-" for no hit
    float distance;
  };
  const LayerMask everything = LayerMask::Everything();
  // Taking water out of the mask uncovers what lies below it: "ignored" when its layer is in the
  // mask, otherwise the trigger "zone". The "too short" ray is 15 long and ends at y 5, half a
  // unit above the hull's top at 4.5.
  const std::vector<Case> cases = {
      {"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
       Physics::Infinity, "water", 9.5f},
      {"everything", everything, QueryTriggerInteraction::UseGlobal, Physics::Infinity, "water", 9.5f},
      {"not water", LayerMask(~LayerMask::Of(Layers::Water).value), QueryTriggerInteraction::UseGlobal,
       Physics::Infinity, "ignored", 11.5f},
      {"default layers without water",
       LayerMask(Physics::DefaultRaycastLayers.value & ~LayerMask::Of(Layers::Water).value),
       QueryTriggerInteraction::UseGlobal, Physics::Infinity, "zone", 13.5f},
      {"triggers ignored", LayerMask::Of(Layers::Default), QueryTriggerInteraction::Ignore, Physics::Infinity,
       "ground", 19.5f},
      {"body layer only", LayerMask::Of(Layers::Body), QueryTriggerInteraction::UseGlobal, Physics::Infinity, "hull",
       15.5f},
      {"too short", LayerMask::Of(Layers::Body), QueryTriggerInteraction::UseGlobal, 15, "-", 0},
      {"nothing", LayerMask::Nothing(), QueryTriggerInteraction::Collide, Physics::Infinity, "-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 3 on purpose: distances must come out in world units whatever its
    // length, so water is at 9.5 and not at 9.5 / 3.
    bool found = Physics::Raycast({0, 20, 0}, {0, -3, 0}, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found, c.first != "-");
    // The hit is new for each case, so this also checks that a miss leaves its collider null.
    EXPECT_EQ(Name(hit), c.first);
    if (!found) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // For the hull, 20 - 15.5 gives y 4.5, its top face, and the normal points back up along the
    // ray.
    ExpectNear(hit.point, {0, 20 - c.distance, 0}, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
  }
  // The ray below leaves the trigger argument at its default, which follows this global setting.
  // The zone at y 6 is on the Default layer too and would be hit first, so reaching the ground
  // shows that the setting counts.
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down(), hit, Physics::Infinity, LayerMask::Of(Layers::Default)));
  EXPECT_EQ(Name(hit), "ground");
}

TEST_F(Queries, HitsNameTheirBodyAndRaycastAllIsNearestFirst) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 4, -10}, Vector3::forward(), hit));
  EXPECT_EQ(Name(hit), "hull");
  // The game object is the collider's own, while the transform and the rigidbody below are those
  // of the parent that carries the body.
  EXPECT_EQ(hit.gameObject()->name, "hull");
  EXPECT_EQ(hit.transform()->name(), "ship");  // the body's transform
  EXPECT_EQ(hit.rigidbody()->name(), "ship");

  std::vector<std::string> order;
  // A length of 30 reaches y -10, past the ground. The names are compared as they come, unsorted,
  // since nearest first is the promise under test.
  for (const RaycastHit& h : Physics::RaycastAll({0, 20, 0}, Vector3::down(), 30, LayerMask::Everything()))
    order.push_back(Name(h));
  EXPECT_EQ(order, (std::vector<std::string>{"water", "ignored", "zone", "hull", "ground"}));

  // A sphere cast of radius 1 along x at y = 5.3 clips the hull (y 3.5 .. 4.5) but not the zone.
  ASSERT_TRUE(Physics::SphereCast({-10, 5.3f, 0}, 1, Vector3::right(), hit));
  // The sphere sweeps y 4.3 to 6.3 and the zone starts at 5.5, only 0.2 above its centre, so they
  // touch after about 8.52 units, before the hull at 8.9.
  EXPECT_EQ(Name(hit), "zone");
  ASSERT_TRUE(Physics::SphereCast({-10, 5.3f, 0}, 1, Vector3::right(), hit, 50, LayerMask::Everything(),
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(Name(hit), "hull");
  // With the edge 0.8 below the centre, a radius of 1 leaves 0.6 along x. The hull's side is at x
  // -0.5, so the centre stops at -1.1, which is 8.9 from the start.
  EXPECT_NEAR(hit.distance, 8.9f, 0.05f);  // it grazes the hull's top edge 0.8 below its centre
}

TEST_F(Queries, OverlapSphereReturnsEveryTouchingColliderOnTheMask) {
  struct Case {
    Vector3 center;
    float radius;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> names;
  };
  // A radius of 1.2 around y 5 covers 3.8 to 6.2: it reaches the hull's top at 4.5 and the zone's
  // bottom at 5.5, but not "ignored", which starts at 7.5. The last sphere is 4.5 units to the
  // side of the column and touches nothing.
  const std::vector<Case> cases = {
      {{0, 5, 0}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"hull", "zone"}},
      {{0, 5, 0}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore, {"hull"}},
      {{0, 5, 0}, 1.2f, LayerMask::Of(Layers::Body), QueryTriggerInteraction::UseGlobal, {"hull"}},
      {{0, 9, 0}, 15, LayerMask::Of(Layers::Body), QueryTriggerInteraction::UseGlobal, {"hull"}},
      {{0, 5, 0}, 15, Physics::AllLayers, QueryTriggerInteraction::UseGlobal,
       {"ground", "hull", "ignored", "water", "zone"}},
      {{5, 5, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.names);
    // The yes-or-no query must agree with the list for the same arguments, the empty case
    // included.
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.names.empty());
  }
}

TEST_F(Queries, OverlapSphereListsCollidersInTheOrderTheyJoinedThisWorld) {
  // The process hands a destroyed object's ids to the next object made, in any world: of two
  // colliders, the one with the lower id is made again, so that "later" joins after "earlier" with
  // a lower id.
  BoxCollider* a = Box(Object("a", {40, 0, 0}), {1, 1, 1});
  BoxCollider* b = Box(Object("b", {40, 0, 0}), {1, 1, 1});
  BoxCollider* earlier = a->id().index < b->id().index ? b : a;
  Destroy((earlier == a ? b : a)->gameObject());
  Steps(1);
  earlier->gameObject()->name = "earlier";
  BoxCollider* later = Box(Object("later", {40, 0, 0}), {1, 1, 1});
  ASSERT_LT(later->id().index, earlier->id().index) << "the ids should run against the order of joining";
  std::vector<std::string> names;
  for (Collider* c : Physics::OverlapSphere({40, 0, 0}, 1)) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"earlier", "later"}));
}

TEST_F(Queries, QueriesSeeNewCollidersAtOnceAndMovedOnesAfterASync) {
  GameObject* mine = Object("mine", {20, 0, 0});
  Sphere(mine, 1);
  mine->transform()->SetPosition({30, 0, 0});  // moved before any step: still new, so seen where it is
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({30, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(Name(hit), "mine");

  // After this step the collider is no longer new, so the move that follows waits for a sync.
  Steps(1);
  mine->transform()->SetPosition({40, 0, 0});
  EXPECT_TRUE(Physics::Raycast({30, 10, 0}, Vector3::down(), hit)) << "until the next step or a sync";
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({30, 10, 0}, Vector3::down(), hit));
  EXPECT_TRUE(Physics::Raycast({40, 10, 0}, Vector3::down(), hit));
  ExpectNear(mine->GetComponent<Collider>()->bounds().center, {40, 0, 0});
  // A radius of 1 gives a box 2 wide; the looser tolerance leaves room for a small margin around
  // the shape.
  ExpectNear(mine->GetComponent<Collider>()->bounds().size(), {2, 2, 2}, 0.05f);
}

TEST_F(Queries, ANewColliderBringsOnlyItselfIntoTheQueries) {
  // As missiles launched between the ships' rays: each is seen at once, while what moved since the
  // last step is still seen where that step left it.
  GameObject* buoy = Object("buoy", {20, 0, 0});
  Sphere(buoy, 1);
  // The buoy has to go through a step first, or it would count as new itself and be seen at its
  // moved place.
  Steps(1);
  buoy->transform()->SetPosition({25, 0, 0});
  Sphere(Object("mine", {40, 0, 0}), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({40, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(Name(hit), "mine");
  // The query for the mine has run by now, yet the buoy must still be found at x 20 and not at 25:
  // taking in a new collider is not a full sync.
  ASSERT_TRUE(Physics::Raycast({20, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(Name(hit), "buoy");
  EXPECT_FALSE(Physics::Raycast({25, 10, 0}, Vector3::down(), hit));
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({25, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(Name(hit), "buoy");
}

TEST_F(Queries, EqualCollidersOfOneBodyLeaveAndComeBackOneByOne) {
  // Equal boxes share one shape inside the physics; each still leaves and joins on its own.
  GameObject* raft = Object("raft", {60, 0, 0});
  raft->AddComponent<Rigidbody>()->SetIsKinematic(true);
  std::vector<BoxCollider*> floats;
  for (float x : {-2.0f, 2.0f}) {
    GameObject* part = Object(x < 0 ? "left" : "right", {});
    part->transform()->SetParent(raft->transform(), false);
    part->transform()->SetLocalPosition({x, 0, 0});
    floats.push_back(Box(part, {1, 1, 1}));
  }
  Steps(1);
  auto below = [&](float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, 0}, Vector3::down(), hit) ? Name(hit) : std::string("-");
  };
  EXPECT_EQ(below(58), "left");
  EXPECT_EQ(below(62), "right");
  floats[0]->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(below(58), "-");
  EXPECT_EQ(below(62), "right");
  floats[0]->SetEnabled(true);
  EXPECT_EQ(below(58), "left");
  Steps(1);
  EXPECT_EQ(below(58), "left");
  EXPECT_EQ(below(62), "right");
}
