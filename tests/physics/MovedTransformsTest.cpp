// The physics reads only the objects that code moved: what it must still see, and what it leaves.
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using test::ExpectNear;

namespace {

class MovedTransforms : public test::PhysicsFixture {
 protected:
  // The ray starts 10 above the point and is 20 long, so it ends 10 below it. A miss gives an
  // empty string, which tests use to assert that nothing is there.
  std::string HitBelow(Vector3 at) {
    RaycastHit hit;
    if (!Physics::Raycast(at + Vector3{0, 10, 0}, Vector3::down(), hit, 20)) return "";
    return hit.collider->name();
  }
  size_t PosesRead() { return world.GetSystem<PhysicsWorld>().posesReadLastSync(); }
};

TEST_F(MovedTransforms, CollidersAndBodiesFollowAMovedParentThatHasNoPhysics) {
  GameObject* tender = Object("tender", {0, 0, 0});
  GameObject* buoy = Object("buoy", {0, 0, 0});
  Sphere(buoy, 1);
  buoy->transform()->SetParent(tender->transform());
  Rigidbody* boat = Ball("boat", {5, 0, 0});
  boat->transform()->SetParent(tender->transform());
  Steps(1);

  tender->transform()->SetPosition({0, 0, 30});
  // No step runs here, so the raycasts below can only see the move through this sync.
  Physics::SyncTransforms();
  EXPECT_EQ(HitBelow({0, 0, 30}), "buoy");
  EXPECT_EQ(HitBelow({0, 0, 0}), "");
  Steps(1);
  // The parent's z of 30 plus the boat's own offset of 5 along x.
  ExpectNear(boat->transform()->position(), {5, 0, 30}, 1e-4f);  // not pulled back by the step
  EXPECT_EQ(HitBelow({5, 0, 30}), "boat");

  // A new parent makes the buoy part of the boat's body.
  buoy->transform()->SetParent(boat->transform());
  Physics::SyncTransforms();
  EXPECT_EQ(buoy->GetComponent<Collider>()->attachedRigidbody(), boat);
}

TEST_F(MovedTransforms, ATeleportedRestingBodyIsSeenAfterASyncOrAStep) {
  Ground();
  Rigidbody* crate = Ball("crate", {0, 0.5f, 0}, true);
  Steps(120);
  // The teleport has to start from a sleeping body, or the test would not cover one at rest.
  ASSERT_TRUE(crate->IsSleeping());

  crate->transform()->SetPosition({10, 0.5f, 0});
  Physics::SyncTransforms();
  EXPECT_EQ(HitBelow({10, 0.5f, 0}), "crate");
  crate->transform()->SetPosition({-10, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(HitBelow({-10, 0.5f, 0}), "crate");
  // Compared by name, not with an empty string, because the ray still meets the ground here.
  EXPECT_NE(HitBelow({10, 0.5f, 0}), "crate");
}

TEST_F(MovedTransforms, BodiesLeftToThePhysicsCostNoRead) {
  std::vector<Rigidbody*> ships;
  for (int i = 0; i < 10; ++i) ships.push_back(Ball("ship" + std::to_string(i), {i * 3.0f, 0, 0}));
  GameObject* pier = Object("pier", {0, 0, 50});
  for (float x : {-2.0f, 2.0f}) {
    GameObject* pile = Object("pile", {x, 0, 50});
    Sphere(pile, 0.5f);
    pile->transform()->SetParent(pier->transform());
  }
  // Takes in the poses set up above, so the counts below start clean.
  Steps(1);
  for (int step = 0; step < 5; ++step) {
    for (Rigidbody* s : ships) s->AddForce({0, 0, 10});  // sailing: moved by the physics alone
    Steps(1);
    EXPECT_EQ(PosesRead(), 0u) << "step " << step;
  }
  // Shows that the ships did move, so the zero counts were not for want of motion.
  EXPECT_GT(ships[0]->transform()->position().z, 0.05f);

  ships[3]->transform()->SetPosition({9, 0, -20});
  Steps(1);
  EXPECT_EQ(PosesRead(), 1u) << "the teleported ship";
  pier->transform()->SetPosition({0, 0, 60});
  Steps(1);
  // The pier has no collider or body of its own: two piles, two reads.
  EXPECT_EQ(PosesRead(), 2u) << "the piles the pier carries";
  Steps(1);
  // A move is read once and does not linger into the next step.
  EXPECT_EQ(PosesRead(), 0u);
}

}  // namespace
