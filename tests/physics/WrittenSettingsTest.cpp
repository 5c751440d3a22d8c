// A body the physics leaves alone (nothing written to it since the last step) is stepped without
// reading its component or colliders: every kind of write must still be seen at the next step.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;
using test::ExpectNear;

namespace {

class WrittenSettings : public test::PhysicsFixture {
 protected:
  // The ray starts 10 above the point and ends 10 below it. A miss gives an empty string, and the
  // default mask takes in every layer.
  std::string HitBelow(Vector3 at, LayerMask mask = LayerMask::Everything()) {
    RaycastHit hit;
    if (!Physics::Raycast(at + Vector3{0, 10, 0}, Vector3::down(), hit, 20, mask)) return "";
    return hit.collider->name();
  }
};

// A ball drifting at 1 unit/s with no gravity and no drag for a while, then one write.
TEST_F(WrittenSettings, AWriteToADriftingBodyTakesEffectAtTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody*)> write;
    // Runs 50 steps after the write, so it looks at the lasting effect and not only at the value
    // just set.
    std::function<void(Rigidbody*)> check;  // after one more second
  };
  // Each check tells the write from a ball that merely drifts on. Drag 5 leaves less than 0.01 of
  // the speed after a second; a kinematic ball stays near x 1, where a drifting one would reach 2;
  // the move must arrive at z 40 although the ball had none of that speed.
  const std::vector<Case> cases = {
      {"velocity", [](Rigidbody* rb) { rb->SetVelocity({0, 0, 2}); },
       [](Rigidbody* rb) { ExpectNear(rb->velocity(), {0, 0, 2}, 1e-5f); }},
      {"angular velocity keeps the linear one",
       [](Rigidbody* rb) { rb->SetAngularVelocity({0, 1, 0}); },
       [](Rigidbody* rb) {
         // Writing one velocity must not replace the other with an old or zero value.
         ExpectNear(rb->velocity(), {1, 0, 0}, 1e-5f);
         ExpectNear(rb->angularVelocity(), {0, 1, 0}, 1e-5f);
       }},
      {"gravity", [](Rigidbody* rb) { rb->SetUseGravity(true); },
       [](Rigidbody* rb) { EXPECT_LT(rb->velocity().y, -9); }},
      {"drag", [](Rigidbody* rb) { rb->SetDrag(5); }, [](Rigidbody* rb) { EXPECT_LT(rb->velocity().x, 0.1f); }},
      {"frozen", [](Rigidbody* rb) { rb->SetConstraints(RigidbodyConstraints::FreezePositionX); },
       [](Rigidbody* rb) { EXPECT_EQ(rb->velocity().x, 0); }},
      {"kinematic", [](Rigidbody* rb) { rb->SetIsKinematic(true); },
       [](Rigidbody* rb) { EXPECT_LT(rb->position().x, 1.1f); }},
      {"force", [](Rigidbody* rb) { rb->AddForce({0, 0, 50}, ForceMode::VelocityChange); },
       [](Rigidbody* rb) { EXPECT_NEAR(rb->velocity().z, 50, 1e-3f); }},
      {"move", [](Rigidbody* rb) { rb->MovePosition(rb->position() + Vector3{0, 0, 40}); },
       [](Rigidbody* rb) { EXPECT_NEAR(rb->position().z, 40, 1e-3f); }},
  };
  // Side by side, far apart: one world for all.
  std::vector<Rigidbody*> balls;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The 100 units between neighbours in y exceed what a second of falling covers, and the fast
    // ones leave along z, so no ball touches another.
    balls.push_back(Ball(cases[i].name, {0, 100.0f * static_cast<float>(i), 0}));
    balls.back()->SetVelocity({1, 0, 0});
  }
  // 50 steps of 0.02 s make one second. It also puts many steps between the first velocity and the
  // write under test, so the bodies count as left alone by then.
  Steps(50);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Checked before the write, so a ball that did not drift as planned is not blamed on the
    // setting.
    ExpectNear(balls[i]->velocity(), {1, 0, 0}, 1e-5f);
    ExpectNear(balls[i]->position(), {1, 100.0f * static_cast<float>(i), 0}, 1e-3f);
    cases[i].write(balls[i]);
  }
  Steps(50);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    cases[i].check(balls[i]);
  }
}

TEST_F(WrittenSettings, AVelocityWrittenBeforeAQueryIsStillStepped) {
  Rigidbody* rb = Ball("ball", {0, 0, 0});
  Steps(5);
  rb->SetVelocity({0, 0, 3});
  EXPECT_EQ(HitBelow({0, 0, 0}), "ball");  // the query syncs without a step
  ExpectNear(rb->velocity(), {0, 0, 3}, 1e-6f);
  // One second at 3 units/s ends at z 3. If the query's sync had used up the written velocity
  // without handing it to the body, the ball would still be at 0.
  Steps(50);
  EXPECT_NEAR(rb->position().z, 3, 1e-3f);
}

TEST_F(WrittenSettings, ACollidersShapeTriggerFlagAndLayerAreSeenOnARestingBody) {
  Ground();
  Rigidbody* crate = Ball("crate", {0, 0.5f, 0}, true);
  SphereCollider* shell = crate->GetComponent<SphereCollider>();
  // 2.4 s, enough for the ball to fall asleep on the floor; the writes below then meet a body that
  // is truly at rest.
  Steps(120);
  ASSERT_TRUE(crate->IsSleeping());
  // At x 0.8 the ray passes beside a ball of radius 0.5 and reaches the floor. With radius 1 the
  // same ray must hit the ball.
  EXPECT_EQ(HitBelow({0.8f, 0, 0}), "Ground");

  shell->SetRadius(1);
  Steps(1);
  EXPECT_EQ(HitBelow({0.8f, 0, 0}), "crate");

  crate->gameObject()->SetLayer(3);
  Steps(1);
  // The mask leaves out layer 3 alone, so the ray goes through the ball only if its new layer has
  // arrived.
  EXPECT_EQ(HitBelow({0, 0, 0}, LayerMask(~(1u << 3))), "Ground");

  // Back on layer 0, which leaves the trigger flag as the only reason for the last ray to pass the
  // ball.
  crate->gameObject()->SetLayer(0);
  shell->SetIsTrigger(true);
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Ground");
}

TEST_F(WrittenSettings, ADisabledBodyKeepsItsVelocity) {
  Rigidbody* rb = Ball("ball", {0, 0, 0});
  rb->SetVelocity({2, 0, 0});
  Steps(10);
  rb->SetEnabled(false);
  ExpectNear(rb->velocity(), {2, 0, 0}, 1e-5f);
  rb->SetEnabled(true);
  Steps(50);
  // 10 steps at 2 units/s give 0.4 and the 50 after enabling give 2 more. No step runs while the
  // body is disabled, so nothing is lost in between.
  EXPECT_NEAR(rb->position().x, 2.4f, 1e-3f);
}

}  // namespace
