// Trigger and collision calls: who hears them, in which order, and what deactivating or
// destroying a collider in the middle of a contact (even from inside a contact call) produces.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

using namespace engine;
using test::kStep;

namespace test {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes "label.Call(other)" for every enter and exit; counts stays.
class ContactLog : public Behaviour {
  NAVAL_COMPONENT(ContactLog, Behaviour)

 public:
  std::string label = "?";
  int stays = 0;
  Collision lastCollision;
  std::function<void(const std::string& call)> hook;

  void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastCollision = c;
    Note("CollisionEnter", c.collider);
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

 private:
  void Note(const std::string& call, Collider* other) {
    Calls().push_back(label + "." + call + "(" + other->name() + ")");
    if (hook) hook(call);
  }
};

NAVAL_REFLECT(ContactLog) { r.Field("label", &ContactLog::label); }

// Overrides nothing itself: every contact call it hears comes from its base.
class InheritedLog : public ContactLog {
  NAVAL_COMPONENT(InheritedLog, ContactLog)
};

NAVAL_REFLECT(InheritedLog) {}

}  // namespace test

using test::Calls;
using test::ContactLog;
using Lines = std::vector<std::string>;

namespace {

class Contacts : public test::PhysicsFixture {
 protected:
  void SetUp() override { Calls().clear(); }
  ContactLog* Listen(GameObject* go) {
    auto* log = go->AddComponent<ContactLog>();
    log->label = go->name;
    return log;
  }
  // A static trigger box of 2 x 2 x 2 at the origin.
  GameObject* Zone() {
    GameObject* zone = Object("zone", {});
    Box(zone, {2, 2, 2}, true);
    return zone;
  }
  // A kinematic ball that the test moves along x.
  GameObject* Mover(Vector3 start, bool withBody = true) {
    GameObject* ball = Object("ball", start);
    Sphere(ball);
    if (withBody) ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return ball;
  }
  void Slide(GameObject* go, int steps, float dx = 0.25f) {
    for (int i = 0; i < steps; ++i) {
      go->transform()->Translate({dx, 0, 0}, Space::World);
      Steps(1);
    }
  }
};

}  // namespace

TEST_F(Contacts, ABallPassingThroughATriggerEntersStaysAndExits) {
  ContactLog* zone = Listen(Zone());
  GameObject* ball = Mover({-3, 0, 0});
  Listen(ball);
  float enteredAt = 0, leftAt = 0;
  zone->hook = [&](const std::string& call) {
    (call == "TriggerEnter" ? enteredAt : leftAt) = ball->transform()->position().x;
  };
  Slide(ball, 24);  // to x = 3
  EXPECT_EQ(Calls(), (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)",
                            "ball.TriggerExit(zone)"}));
  // Touching counts: the overlap spans centres up to 1.5 apart (radius 0.5 + half box 1).
  EXPECT_FLOAT_EQ(enteredAt, -1.5f);
  EXPECT_FLOAT_EQ(leftAt, 1.75f);
  EXPECT_EQ(zone->stays, 12);  // x = -1.25 .. 1.5
}

TEST_F(Contacts, InterruptedContactsProduceTheirExits) {
  struct Case {
    const char* name;
    // Runs with the ball inside the zone; returns nothing, the journal tells.
    std::function<void(GameObject* zone, GameObject* ball, ContactLog* zoneLog, ContactLog* ballLog)> act;
    Lines atOnce;      // calls made by the act itself
    Lines afterFrame;  // calls made by the next frame
  };
  const std::vector<Case> cases = {
      {"deactivate the ball", [](GameObject*, GameObject* ball, auto, auto) { ball->SetActive(false); },
       {"zone.TriggerExit(ball)"}, {}},
      {"disable the zone's collider",
       [](GameObject* zone, GameObject*, auto, auto) { zone->GetComponent<Collider>()->SetEnabled(false); },
       {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}, {}},
      {"destroy the ball", [](GameObject*, GameObject* ball, auto, auto) { Destroy(ball); }, {},
       {"zone.TriggerExit(ball)"}},
      {"destroy the zone", [](GameObject* zone, GameObject*, auto, auto) { Destroy(zone); }, {},
       {"ball.TriggerExit(zone)"}},
      {"remove the ball's body: it is scenery now, which a static zone ignores",
       [](GameObject*, GameObject* ball, auto, auto) { Destroy(ball->GetComponent<Rigidbody>()); }, {},
       {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Calls().clear();
    GameObject* zone = Zone();
    GameObject* ball = Mover({-0.5f, 0, 0});
    ContactLog* zoneLog = Listen(zone);
    ContactLog* ballLog = Listen(ball);
    w.Step(kStep);
    w.Step(kStep);
    ASSERT_EQ(Calls(), (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
    Calls().clear();
    c.act(zone, ball, zoneLog, ballLog);
    EXPECT_EQ(Calls(), c.atOnce);
    Calls().clear();
    w.Step(kStep);
    EXPECT_EQ(Calls(), c.afterFrame);
    Calls().clear();
    for (int i = 0; i < 5; ++i) w.Step(kStep);
    EXPECT_EQ(Calls(), Lines{}) << "a gone collider makes no more contacts";
  }
}

TEST_F(Contacts, ReactivatedBallEntersAgain) {
  Listen(Zone());
  GameObject* ball = Mover({0, 0, 0});
  Listen(ball);
  Steps(2);
  ball->SetActive(false);
  Steps(2);
  ball->SetActive(true);
  Steps(2);
  EXPECT_EQ(Calls(), (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)",
                            "zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
}

TEST_F(Contacts, AShipWhollyInsideADetectionSphereStaysUntilItLeaves) {
  // A ship's hull sails through a wide sensing sphere: it is inside, far from every edge, for most of
  // the run, and the sphere hears one enter, a stay every step in between and one exit.
  struct Case {
    const char* name;
    bool sphereIsTheTrigger;
  };
  for (const Case& c : {Case{"the sphere senses", true}, Case{"the hull senses", false}}) {
    SCOPED_TRACE(c.name);
    World w;
    Calls().clear();
    GameObject* range = Object("range", {});
    Sphere(range, 20, c.sphereIsTheTrigger);
    GameObject* hull = Object("hull", {-30, 0, 0});
    Box(hull, {4, 2, 16}, !c.sphereIsTheTrigger);
    hull->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* log = Listen(c.sphereIsTheTrigger ? range : hull);
    int enteredAt = -1, leftAt = -1;
    log->hook = [&](const std::string& call) {
      (call == "TriggerEnter" ? enteredAt : leftAt) = static_cast<int>(hull->transform()->position().x);
    };
    for (int i = 0; i < 60; ++i) {  // x = -29 .. 30
      hull->transform()->Translate({1, 0, 0}, Space::World);
      w.Step(kStep);
    }
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(enteredAt, -22) << "the hull's side (half width 2) meets the sphere at x = -22";
    EXPECT_EQ(leftAt, 23);
    EXPECT_EQ(log->stays, 44);
  }
}

TEST_F(Contacts, HandlersInheritedFromABaseTypeAreCalled) {
  GameObject* zone = Zone();
  auto* log = zone->AddComponent<test::InheritedLog>();
  log->label = "zone";
  Slide(Mover({-3, 0, 0}), 24);
  EXPECT_EQ(Calls(), (Lines{"zone.TriggerEnter(ball)", "zone.TriggerExit(ball)"}));
  EXPECT_EQ(log->stays, 12);

  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<test::InheritedLog>();
  groundLog->label = "ground";
  Rigidbody* ball = Ball("falling", {0, 1.5f, 0}, true);
  Steps(40);
  EXPECT_GT(groundLog->stays, 10);
  EXPECT_EQ(groundLog->lastCollision.collider, ball->GetComponent<Collider>());
}

TEST_F(Contacts, ListenersAddedOrRemovedDuringAContactHearFromThenOn) {
  // The zone has no listener when the ball comes in; one is added inside, taken off, and another
  // added: each hears exactly the calls of its own time on the object.
  GameObject* zone = Zone();
  GameObject* ball = Mover({-3, 0, 0});
  Slide(ball, 8);  // x = -1: inside, entered unheard
  ContactLog* first = Listen(zone);
  Slide(ball, 2);
  EXPECT_EQ(first->stays, 2);
  World::Current().DestroyImmediate(first);
  Slide(ball, 2);
  ContactLog* second = Listen(zone);
  Slide(ball, 12);  // out at x = 1.75
  EXPECT_EQ(second->stays, 6);  // x = 0.25 .. 1.5
  EXPECT_EQ(Calls(), (Lines{"zone.TriggerExit(ball)"}));
}

TEST_F(Contacts, CallsThatDeactivateOrDestroyDuringDeliveryAreSafe) {
  // A ball and a second object slide into the zone side by side and enter in the same step; the
  // zone's first enter call meddles.
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, GameObject* ball, GameObject* other)> onZoneEnter;
    Lines expected;  // the zone's and the ball's calls over the whole run
    bool otherHeard;
  };
  const std::vector<Case> cases = {
      {"the zone deactivates the ball it met",
       [](GameObject*, GameObject* ball, GameObject*) { ball->SetActive(false); },
       {"zone.TriggerEnter(ball)", "zone.TriggerExit(ball)"}, true},
      {"the zone destroys the ball it met", [](GameObject*, GameObject* ball, GameObject*) { Destroy(ball); },
       {"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)"}, true},
      {"the zone deactivates itself", [](GameObject* zone, GameObject*, GameObject*) { zone->SetActive(false); },
       {"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "ball.TriggerExit(zone)"}, false},
      {"the zone deactivates the other object before its enter goes out",
       [](GameObject*, GameObject*, GameObject* other) { other->SetActive(false); },
       {"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Calls().clear();
    GameObject* zone = Zone();
    GameObject* ball = Mover({-3, 0, 0});
    GameObject* other = Mover({-3, 0.5f, 0});
    other->name = "other";
    ContactLog* zoneLog = Listen(zone);
    Listen(ball);
    Listen(other);
    bool fired = false;
    zoneLog->hook = [&](const std::string& call) {
      if (call != "TriggerEnter" || fired) return;
      fired = true;
      c.onZoneEnter(zone, ball, other);
    };
    std::vector<Ref<GameObject>> movers = {ball, other};
    for (int i = 0; i < 12; ++i) {  // to x = 0
      for (auto& ref : movers)
        if (GameObject* go = ref.get(); go && go->activeSelf()) go->transform()->Translate({0.25f, 0, 0});
      w.Step(kStep);
    }
    Lines calls;
    bool otherHeard = false;
    for (const std::string& s : Calls()) {
      if (s.find("other") == std::string::npos) calls.push_back(s);
      else otherHeard = true;
    }
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(otherHeard, c.otherHeard);
  }
}

TEST_F(Contacts, TriggersNeedABodyOnOneSide) {
  Listen(Zone());
  GameObject* rock = Mover({-3, 0, 0}, false);
  Listen(rock);
  Slide(rock, 24);
  EXPECT_EQ(Calls(), Lines{});
}

TEST_F(Contacts, ChildCollidersReportToTheirObjectAndToTheBodys) {
  GameObject* ship = Object("ship", {-4, 0, 0});
  ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Box(ship, {1, 1, 1});
  GameObject* sensor = Object("sensor", {});
  sensor->transform()->SetParent(ship->transform(), false);
  sensor->transform()->SetLocalPosition({2, 0, 0});  // ahead of the hull
  Sphere(sensor, 0.5f, true);
  GameObject* rock = Object("rock", {0, 0, 0});
  Box(rock, {1, 1, 1});
  Listen(ship);
  Listen(sensor);
  Listen(rock);
  Slide(ship, 4);  // the sensor reaches x = -1: touching the rock's face
  Slide(ship, 1);  // inside
  EXPECT_EQ(Calls(), (Lines{"sensor.TriggerEnter(rock)", "ship.TriggerEnter(rock)", "rock.TriggerEnter(sensor)"}));
  EXPECT_EQ(ship->GetComponent<Collider>()->attachedRigidbody(), ship->GetComponent<Rigidbody>());
  EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), ship->GetComponent<Rigidbody>());

  // A collider put under the ship later joins it at the next step.
  GameObject* mast = Object("mast", {0, 10, 0});
  Box(mast, {0.2f, 3, 0.2f});
  EXPECT_EQ(mast->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  mast->transform()->SetParent(ship->transform());
  Steps(1);
  EXPECT_EQ(mast->GetComponent<Collider>()->attachedRigidbody(), ship->GetComponent<Rigidbody>());
}

TEST_F(Contacts, ABallLandingOnTheGroundCollidesAndLeaves) {
  GameObject* ground = Ground();
  Listen(ground);
  Rigidbody* ball = Ball("ball", {0, 1.5f, 0}, true);
  ContactLog* log = Listen(ball->gameObject());
  Steps(40);
  ASSERT_EQ(Calls(), (Lines{"Ground.CollisionEnter(ball)", "ball.CollisionEnter(Ground)"}));
  const Collision& hit = log->lastCollision;
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject, ground);
  ASSERT_GT(hit.contactCount(), 0);
  test::ExpectNear(hit.GetContact(0).normal, {0, 1, 0}, 1e-3f);  // from the ground toward the ball
  EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
  EXPECT_GT(hit.relativeVelocity.y, 3.5f);  // the ground rushes up at the falling ball
  EXPECT_GT(hit.impulse.y, 0);
  EXPECT_GT(log->stays, 10);

  Calls().clear();
  ball->transform()->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(Calls(), (Lines{"Ground.CollisionExit(ball)", "ball.CollisionExit(Ground)"}));
}

// Nothing pushes a drifting ball between its hits: each wall must still see it come at the speed it
// left the last one with, and the ball must fly on with the speed each bounce gave it.
TEST_F(Contacts, ADriftingBallBouncingBetweenTwoWallsMeetsEachAtItsOwnSpeed) {
  GameObject* left = Object("left", {-5, 0, 0});
  GameObject* right = Object("right", {5, 0, 0});
  for (GameObject* wall : {left, right}) Box(wall, {1, 10, 10})->SetBounciness(1);
  Rigidbody* ball = Ball("ball", {0, 0, 0});
  ball->GetComponent<Collider>()->SetBounciness(1);
  ContactLog* log = Listen(ball->gameObject());
  ball->SetVelocity({4, 0, 0});
  Steps(60);  // the right wall at about 1 s
  ASSERT_EQ(Calls(), (Lines{"ball.CollisionEnter(right)", "ball.CollisionExit(right)"}));
  EXPECT_NEAR(log->lastCollision.relativeVelocity.x, -4, 0.05f);  // the wall's, seen from the ball
  float back = ball->velocity().x;
  ASSERT_LT(back, -1);
  Calls().clear();
  Steps(static_cast<int>(8 / -back / test::kStep) + 10);  // across to the left wall
  ASSERT_EQ(Calls(), (Lines{"ball.CollisionEnter(left)", "ball.CollisionExit(left)"}));
  EXPECT_NEAR(log->lastCollision.relativeVelocity.x, -back, 0.05f);
  EXPECT_GT(ball->velocity().x, 0.5f);

  // Put to sleep in flight, it stays where it is; the wall it rests against no longer comes at it.
  Calls().clear();
  Steps(60);
  ball->Sleep();
  Vector3 at = ball->position();
  Steps(10);
  test::ExpectNear(ball->position(), at, 1e-6f);
  test::ExpectNear(ball->velocity(), {0, 0, 0}, 1e-6f);
}

TEST_F(Contacts, TheLayerMatrixKeepsIgnoredLayersApart) {
  Ground(Layers::Ground);
  GameObject* zone = Zone();
  zone->SetLayer(Layers::Ground);
  zone->transform()->SetPosition({0, 3, 0});
  Listen(zone);
  Rigidbody* ball = Ball("ball", {0, 5, 0}, true);
  ball->gameObject()->SetLayer(Layers::Body);
  Physics::IgnoreLayerCollision(Layers::Body, Layers::Ground);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Ground, Layers::Body));
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, -1.0f) << "falls through the ground";
  EXPECT_EQ(Calls(), Lines{}) << "and through the trigger unnoticed";
  // Rays do not care about the matrix.
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20, LayerMask::Of(Layers::Ground)));

  Physics::IgnoreLayerCollision(Layers::Body, Layers::Ground, false);
  ball->transform()->SetPosition({0, 3, 0});  // inside the trigger, above the ground
  ball->SetVelocity({});
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(Calls(), (Lines{"zone.TriggerEnter(ball)", "zone.TriggerExit(ball)"}));
}

TEST_F(Contacts, AFlyingBodyWithOnlyATriggerFindsWhatItFliesInto) {
  // As the game's missiles are built: a moving body whose one collider is a trigger.
  GameObject* wall = Object("wall", {5, 0, 0});
  Box(wall, {1, 4, 4});
  Listen(wall);
  GameObject* missile = Object("missile", {0, 0, 0});
  Sphere(missile, 0.25f, true);
  auto* rb = missile->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({10, 0, 0});
  Listen(missile);
  Steps(50);
  EXPECT_EQ(Calls(), (Lines{"wall.TriggerEnter(missile)", "missile.TriggerEnter(wall)", "wall.TriggerExit(missile)",
                            "missile.TriggerExit(wall)"}))
      << "a trigger pushes nothing: the missile flies on through";
  EXPECT_GT(missile->transform()->position().x, 9);
}
