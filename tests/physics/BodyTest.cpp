// How bodies move: drag and the four force modes with numbers, torque, the centre of mass,
// constraints, teleports, kinematic pushes and repeatability.
#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

using namespace engine;
using test::ExpectNear;
using test::kStep;

namespace {
class Bodies : public test::PhysicsFixture {};
}  // namespace

TEST_F(Bodies, OneStepOfDragAndForcesMatchesTheMainstreamFormula) {
  // After one step of 0.02 s: v1 = (v0 + (g + F/m + a) dt + J/m + dv) / (1 + drag dt), x1 = x0 + v1 dt.
  struct Case {
    // Also names the ball and the trace, so a failure tells which row it came from.
    const char* name;
    float mass, drag;
    bool gravity;
    Vector3 v0;
    // Runs once before the step; null leaves the ball to coast or fall.
    std::function<void(Rigidbody*)> push;
    Vector3 v1;
  };
  // The lambdas below hold this vector by reference, so it has to outlive the table. With mass 2
  // and a step of 0.02 s, the four modes turn it into 10 / 2 × 0.02 = 0.1, 10 × 0.02 = 0.2, 10 / 2
  // = 5 and 10 units/s.
  const Vector3 f{10, 0, 0};
  const std::vector<Case> cases = {
      {"drag 2, coasting", 1, 2, false, {10, 0, 0}, nullptr, {10 / 1.04f, 0, 0}},
      {"gravity only", 1, 0, true, {}, nullptr, {0, -9.81f * kStep, 0}},
      {"drag 80 under gravity sinks slowly", 1, 80, true, {}, nullptr, {0, -9.81f * kStep / 2.6f, 0}},
      {"drag 50000 pins", 70, 50000, true, {5, 0, 0}, nullptr, Vector3{5, -9.81f * kStep, 0} / 1001.0f},
      {"force is mass-scaled over the step", 2, 0, false, {}, [&](Rigidbody* rb) { rb->AddForce(f); }, {0.1f, 0, 0}},
      {"acceleration ignores mass", 2, 0, false, {},
       [&](Rigidbody* rb) { rb->AddForce(f, ForceMode::Acceleration); }, {0.2f, 0, 0}},
      {"impulse is mass-scaled at once", 2, 0, false, {},
       [&](Rigidbody* rb) { rb->AddForce(f, ForceMode::Impulse); }, {5, 0, 0}},
      {"velocity change ignores mass", 2, 0, false, {},
       [&](Rigidbody* rb) { rb->AddForce(f, ForceMode::VelocityChange); }, {10, 0, 0}},
      {"velocity change then drag", 1, 2, false, {},
       [&](Rigidbody* rb) { rb->AddForce(f, ForceMode::VelocityChange); }, {10 / 1.04f, 0, 0}},
      {"forces add up", 1, 0, false, {},
       [&](Rigidbody* rb) {
         // With mass 1 the velocity change and the opposite impulse cancel, which leaves the
         // relative force: 50 × 0.02 = 1 along z. The ball is not turned, so its own z is the
         // world's.
         rb->AddForce(f, ForceMode::VelocityChange);
         rb->AddForce(-f, ForceMode::Impulse);
         rb->AddRelativeForce({0, 0, 50});
       },
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* rb = Ball(c.name, {0, 10, 0}, c.gravity);
    rb->SetMass(c.mass);
    rb->SetDrag(c.drag);
    rb->SetVelocity(c.v0);
    if (c.push) c.push(rb);
    Steps(1);
    ExpectNear(rb->velocity(), c.v1, 1e-5f);
    // The position advances with the new velocity, not the old one. Coasting at 10 with drag 2
    // moves the ball 10 / 1.04 × 0.02 = 0.192, where the old velocity would give 0.2.
    ExpectNear(rb->transform()->position(), Vector3{0, 10, 0} + c.v1 * kStep, 1e-5f);
    // The balls all start at the same point, so this one has to be gone before the next is made.
    // Destroy takes effect at the end of a frame, hence the extra step.
    Destroy(rb->gameObject());
    Steps(1);
  }
}

TEST_F(Bodies, DragBoundsTheSpeedOfAThrustingHull) {
  // A constant velocity change per step against drag settles where v = (v + dv) / (1 + c dt).
  Rigidbody* rb = Ball("hull", {});
  rb->SetDrag(2);
  for (int i = 0; i < 2000; ++i) {
    // A velocity change acts on one step, so the thrust is given again before each. At rest
    // between gain and loss v × c dt = dv, which gives 0.5 / 0.04 = 12.5; the gap to it shrinks by
    // 1.04 a step.
    rb->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
    Steps(1);
  }
  EXPECT_NEAR(rb->velocity().z, 0.5f / (2 * kStep), 1e-3f);  // 12.5 units/s

  // A sinking body with drag 80 settles at g / 80.
  Rigidbody* wreck = Ball("wreck", {0, 100, 0}, true);
  wreck->SetDrag(80);
  // Here the step length cancels out: g dt / (c dt) = 9.81 / 80, about 0.123 units/s. The gap
  // shrinks by 2.6 a step, so 200 steps are ample.
  Steps(200);
  EXPECT_NEAR(wreck->velocity().y, -9.81f / 80, 1e-4f);
}

TEST_F(Bodies, TorqueAndForceAtAPointTurnAboutTheCentreOfMass) {
  // A solid ball of mass 1 and radius 0.5 has inertia 2/5 m r² = 0.1 about every axis.
  Rigidbody* spin = Ball("spin", {0, 0, 0});
  // Torque 1 over inertia 0.1 is 10 rad/s², and one step of 0.02 s makes that 0.2 rad/s.
  spin->AddTorque({0, 1, 0});
  Steps(1);
  ExpectNear(spin->angularVelocity(), {0, 1 / 0.1f * kStep, 0}, 1e-4f);

  // Ten units from the first ball, so the two cannot touch and disturb each other's numbers.
  Rigidbody* hit = Ball("hit", {10, 0, 0});
  // A push on the ball's top edge, along +x: spins it about -z (r × F = (0, .5, 0) × (1, 0, 0)).
  hit->AddForceAtPosition({1, 0, 0}, {10, 0.5f, 0}, ForceMode::Impulse);
  Steps(1);
  // Pushing off centre takes nothing from the straight motion: an impulse of 1 on mass 1 still
  // gives 1 unit/s, and the spin of 0.5 / 0.1 = 5 rad/s comes on top.
  ExpectNear(hit->velocity(), {1, 0, 0}, 1e-4f);
  ExpectNear(hit->angularVelocity(), {0, 0, -0.5f / 0.1f}, 1e-3f);
  // The top of the ball moves at 1 + 0.5 × 5 units/s.
  ExpectNear(hit->GetPointVelocity(hit->worldCenterOfMass() + Vector3{0, 0.5f, 0}), {3.5f, 0, 0}, 1e-3f);
}

TEST_F(Bodies, CentreOfMassIsReadAndWrittenInTheLocalFrame) {
  GameObject* go = Object("hull", {5, 0, 0});
  // A quarter turn about y points the hull's own +z along the world's +x. Without the turn, a
  // centre of mass kept in world axes by mistake would pass the checks below.
  go->transform()->SetEulerAngles({0, 90, 0});
  BoxCollider* box = Box(go, {2, 1, 4});
  box->SetCenter({0, 0.5f, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Angular drag would slow the spin set further down.
  rb->SetAngularDrag(0);
  Steps(1);
  // By default: the middle of the colliders.
  ExpectNear(rb->centerOfMass(), {0, 0.5f, 0});

  rb->SetCenterOfMass({0, 0, 1});  // one unit ahead, in the hull's frame
  ExpectNear(rb->centerOfMass(), {0, 0, 1});
  ExpectNear(rb->worldCenterOfMass(), {6, 0, 0});  // the hull faces +x
  Steps(1);
  ExpectNear(go->transform()->position(), {5, 0, 0});  // writing it does not move the hull

  // Spinning, the hull turns about the new centre: that point stays, the origin swings around it.
  rb->SetAngularVelocity({0, 2, 0});
  // Ten steps at 2 rad/s turn the hull by 0.4 rad. Its origin lies 1 unit from the new centre, so
  // it moves along a chord of 2 × sin(0.2) = 0.397, which is past the 0.3 asked for, while its
  // distance from the centre stays 1.
  Steps(10);
  ExpectNear(rb->worldCenterOfMass(), {6, 0, 0}, 1e-3f);
  EXPECT_GT(Vector3::Distance(go->transform()->position(), {5, 0, 0}), 0.3f);
  EXPECT_NEAR(Vector3::Distance(go->transform()->position(), {6, 0, 0}), 1, 1e-3f);

  // The hull has turned and shifted by now, but the check is in its own frame, so the default
  // centre reads the same as at the start.
  rb->ResetCenterOfMass();
  Steps(1);
  ExpectNear(rb->centerOfMass(), {0, 0.5f, 0});
}

TEST_F(Bodies, ConstraintsFreezeTheNamedAxes) {
  struct Case {
    RigidbodyConstraints freeze;
    // 1 on a free axis and 0 on a frozen one. The free move is 1 unit/s for five steps of 0.02 s,
    // or 0.1.
    Vector3 expectedMove;  // after the push, per unit of the free move
    bool turns;
  };
  const std::vector<Case> cases = {
      {RigidbodyConstraints::None, {1, 1, 1}, true},
      {RigidbodyConstraints::FreezePositionX, {0, 1, 1}, true},
      {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ, {1, 0, 0}, true},
      {RigidbodyConstraints::FreezeRotation, {1, 1, 1}, false},
      {RigidbodyConstraints::FreezeAll, {0, 0, 0}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // The balls of earlier cases stay in the world, so each case gets a place of its own ten units
    // along.
    Vector3 start{static_cast<float>(i) * 10, 0, 0};
    Rigidbody* rb = Ball("b", start);
    rb->SetConstraints(cases[i].freeze);
    rb->AddForce({1, 1, 1}, ForceMode::VelocityChange);
    // As a velocity change the torque skips the inertia and sets 3 rad/s about each axis, about
    // 5.2 rad/s together. Over 0.1 s that is some 30 degrees, far above the threshold of 1 degree
    // below.
    rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    Steps(5);
    ExpectNear(rb->transform()->position() - start, cases[i].expectedMove * (5 * kStep), 1e-4f);
    EXPECT_EQ(Quaternion::Angle(rb->transform()->rotation(), Quaternion::identity()) > 1, cases[i].turns);
  }
}

TEST_F(Bodies, BodiesRestOnGroundAndFollowTeleports) {
  Ground();
  Rigidbody* rb = Ball("ball", {0, 3, 0}, true);
  // Three seconds: the fall of 2.5 units takes about 0.7 s, and the rest lets the ball settle with
  // its centre one radius above the ground.
  Steps(150);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.03f);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);

  // Moved by game code between steps: the body starts from there, keeping its velocity.
  rb->transform()->SetPosition({3, 5, 0});
  rb->SetVelocity({1, 0, 0});
  Steps(1);
  // One step at 1 unit/s from x = 3 gives 3.02, and gravity takes only about 0.004 off the height.
  // Had the body kept its own pose, it would be near x = 0 and y = 0.5.
  EXPECT_NEAR(rb->transform()->position().x, 3 + kStep, 1e-4f);
  EXPECT_GT(rb->transform()->position().y, 4.9f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushOthers) {
  Ground();
  Rigidbody* crate = Ball("crate", {0, 0.5f, 0}, true);
  // Set up asleep and then woken, as a scene file does: the body is kinematic from the start.
  GameObject* ram = Object("ram", {-3, 0.5f, 0});
  // Inactive while its parts are added, so the body does not enter the world as an ordinary one
  // before it is made kinematic.
  ram->SetActive(false);
  Box(ram, {1, 1, 1});
  auto* kin = ram->AddComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  ram->SetActive(true);
  Steps(5);
  for (int i = 0; i < 60; ++i) {
    // The target is measured from where the transform is now, so the step has to carry the ram
    // there before the next target is set. Sixty moves of 0.05 cover the 3 units to x = 0.
    kin->MovePosition(ram->transform()->position() + Vector3{0.05f, 0, 0});  // 2.5 units/s
    Steps(1);
  }
  EXPECT_NEAR(ram->transform()->position().x, 0, 1e-4f);
  EXPECT_NEAR(kin->velocity().x, 2.5f, 1e-3f);
  // The ram ends with its front face at x = 0.5, and the ball's radius adds another 0.5, so its
  // centre has to be near 1 or beyond.
  EXPECT_GT(crate->transform()->position().x, 0.9f);  // shoved ahead of the ram
}

TEST_F(Bodies, ContinuousDetectionStopsFastShellsAtThinWalls) {
  GameObject* wall = Object("wall", {5, 0, 0});
  Box(wall, {0.2f, 10, 10});
  struct Case {
    CollisionDetectionMode mode;
    bool passes;
  };
  // Without sweeping, the shell stands at x = 0, 6 and 12 after its steps, so it never overlaps
  // the wall between 4.9 and 5.1 and goes through.
  for (Case c : {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* shell = Object("shell", {0, 0, 0});
    Sphere(shell, 0.1f);
    auto* rb = shell->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(c.mode);
    rb->SetVelocity({300, 0, 0});  // 6 units a step, the wall is 0.2 thick
    Steps(3);
    EXPECT_EQ(shell->transform()->position().x > 5, c.passes);
    Destroy(shell);
    // The destroyed shell leaves during this step, so the next mode starts with an empty origin.
    Steps(1);
  }
}

// Bullet's passes for kinematic and sweeping bodies run only while there are some: another such
// body turning ordinary or leaving must not switch them off for the rest.
TEST_F(Bodies, KinematicAndSweepingBodiesKeepWorkingWhenOthersStopOrLeave) {
  GameObject* wall = Object("wall", {5, 0, 0});
  Box(wall, {0.2f, 10, 10});
  enum class Other { Leaves, TurnsOrdinary };
  for (Other other : {Other::Leaves, Other::TurnsOrdinary}) {
    SCOPED_TRACE(static_cast<int>(other));
    // The four balls start well apart, with the shells 2 above and below the rams' height, so they
    // do not meet. Both shells are still in front of the wall, which reaches 5 units each way in y
    // and z.
    auto mover = [&](const char* name, Vector3 at) {
      GameObject* go = Object(name, at);
      Sphere(go, 0.1f);
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      return rb;
    };
    Rigidbody* ram = mover("ram", {0, 0, -3});
    Rigidbody* otherRam = mover("other ram", {0, 0, 3});
    Rigidbody* shell = mover("shell", {0, 2, 0});
    Rigidbody* otherShell = mover("other shell", {0, -2, 0});
    ram->SetIsKinematic(true);
    otherRam->SetIsKinematic(true);
    shell->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    otherShell->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // Both pairs take part in a step first, so that the change below really goes from two such
    // bodies to one.
    Steps(1);
    if (other == Other::Leaves) {
      Destroy(otherRam->gameObject());
      Destroy(otherShell->gameObject());
    } else {
      otherRam->SetIsKinematic(false);
      otherShell->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    }
    // The change takes hold before the shell is fired; until then the shell hangs still at x = 0,
    // as it has no gravity.
    Steps(1);
    shell->SetVelocity({300, 0, 0});
    for (int i = 0; i < 3; ++i) {
      ram->MovePosition(ram->transform()->position() + Vector3{0.05f, 0, 0});
      Steps(1);
    }
    // With the sweep switched off, three steps of 6 units would have put the shell at x = 18.
    EXPECT_LT(shell->transform()->position().x, 5);  // stopped at the wall
    EXPECT_NEAR(ram->velocity().x, 2.5f, 1e-3f);    // the speed it is moved at, for what it pushes
    Destroy(ram->gameObject());
    Destroy(shell->gameObject());
    // When the others were told to leave, they are gone already and must not be destroyed a second
    // time.
    if (other == Other::TurnsOrdinary) {
      Destroy(otherRam->gameObject());
      Destroy(otherShell->gameObject());
    }
    Steps(1);
  }
}

TEST_F(Bodies, SameInputsGiveTheSameWorld) {
  auto run = [] {
    // Each run builds and drops its own world, so nothing from the first can reach the second.
    // Only plain numbers are returned, as the bodies go with the world.
    World world;
    GameObject* ground = GameObject::Create("g");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
      GameObject* go = GameObject::Create("b");
      // The small sideways offsets and the turns make the boxes land on one another unevenly, so
      // many contacts have to be solved in the same order both times. Box 5, for example, starts
      // at (1.2, 4.5, 0.4).
      go->transform()->SetPosition({(i % 3) * 0.6f, 1 + i * 0.7f, (i % 4) * 0.4f});
      go->transform()->SetEulerAngles({i * 7.0f, i * 11.0f, 0});
      go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
      bodies.push_back(go->AddComponent<Rigidbody>());
    }
    std::vector<float> out;
    for (int f = 0; f < 120; ++f) {
      // One box is pushed per step, in turn, so each gets ten pushes over the 120 steps.
      bodies[f % 12]->AddForce({1, 0, 0.5f}, ForceMode::Impulse);
      world.Step(kStep);
    }
    for (Rigidbody* rb : bodies) {
      Vector3 p = rb->transform()->position();
      Quaternion q = rb->transform()->rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  };
  // Compared without a tolerance: the 7 numbers of each of the 12 boxes have to match exactly. A
  // NaN would fail too, since it does not equal itself.
  EXPECT_EQ(run(), run());
}

TEST_F(Bodies, BadInputGivesOneErrorLineAndNoNaN) {
  Ground();
  struct Case {
    // Becomes the ball's name, which the error lines about an object quote, so the two texts have
    // to agree.
    const char* name;
    std::function<void(Rigidbody*)> act;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"zero radius", [](Rigidbody* rb) { rb->GetComponent<SphereCollider>()->SetRadius(0); },
       "SphereCollider on 'zero radius': radius must be a positive number, got 0; the collider is ignored"},
      {"negative radius", [](Rigidbody* rb) { rb->GetComponent<SphereCollider>()->SetRadius(-1); },
       "SphereCollider on 'negative radius': radius must be a positive number, got -1; the collider is ignored"},
      {"negative box",
       [](Rigidbody* rb) {
         // The ball's own sphere is switched off, so the bad box is the one collider left and the
         // body has to cope with no usable shape.
         rb->GetComponent<SphereCollider>()->SetEnabled(false);
         rb->gameObject()->AddComponent<BoxCollider>()->SetSize({1, -2, 1});
       },
       "BoxCollider on 'negative box': size must be positive on every axis, got (1, -2, 1); the collider is ignored"},
      {"capsule radius",
       [](Rigidbody* rb) {
         rb->GetComponent<SphereCollider>()->SetEnabled(false);
         rb->gameObject()->AddComponent<CapsuleCollider>()->SetRadius(0);
       },
       "CapsuleCollider on 'capsule radius': radius must be a positive number, got 0; the collider is ignored"},
      {"zero scale", [](Rigidbody* rb) { rb->transform()->SetLocalScale({1, 0, 1}); },
       "SphereCollider on 'zero scale': the object's scale (1, 0, 1) has a zero or non-finite axis; the collider is "
       "ignored"},
      {"nan force", [](Rigidbody* rb) { rb->AddForce({NAN, 0, 0}); },
       "Rigidbody on 'nan force': AddForce got a vector that is not finite; ignored"},
      {"infinite torque", [](Rigidbody* rb) { rb->AddTorque({0, INFINITY, 0}, ForceMode::Impulse); },
       "Rigidbody on 'infinite torque': AddTorque got a vector that is not finite; ignored"},
      {"nan point", [](Rigidbody* rb) { rb->AddForceAtPosition({1, 0, 0}, {0, NAN, 0}); },
       "Rigidbody on 'nan point': AddForceAtPosition got a vector that is not finite; ignored"},
      {"infinite velocity", [](Rigidbody* rb) { rb->SetVelocity({INFINITY, 0, 0}); },
       "Rigidbody on 'infinite velocity': velocity is not a finite vector; keeping the last one"},
      {"zero mass", [](Rigidbody* rb) { rb->SetMass(0); },
       "Rigidbody on 'zero mass': mass must be a positive number, got 0; keeping 1"},
      {"nan drag", [](Rigidbody* rb) { rb->SetDrag(NAN); },
       "Rigidbody on 'nan drag': drag must be zero or more, got nan; keeping 0"},
      {"nan pose", [](Rigidbody* rb) { rb->transform()->SetLocalPosition({0, NAN, 0}); },
       "Rigidbody on 'nan pose': the object was moved to a pose that is not finite; putting it back"},
      {"zero ray", [](Rigidbody*) { Physics::Raycast({0, 5, 0}, Vector3::zero()); },
       "Physics.Raycast: the ray needs a finite origin and a non-zero finite direction, got (0, 5, 0) and (0, 0, 0)"},
      {"nan ray", [](Rigidbody*) { Physics::Raycast({0, NAN, 0}, Vector3::down()); },
       "Physics.Raycast: the ray needs a finite origin and a non-zero finite direction, got (0, nan, 0) and (0, -1, "
       "0)"},
      {"zero overlap", [](Rigidbody*) { Physics::OverlapSphere({0, 0, 0}, 0); },
       "Physics.OverlapSphere: needs a finite centre and a positive radius, got (0, 0, 0) and 0"},
  };
  Log::SetQuiet(true);
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balls are not removed between cases, so they stand three units apart. An earlier one
    // that went on complaining would show up in a later case's error count.
    Rigidbody* rb = Ball(c.name, {x += 3, 2, 0}, true);
    // The ball is already being simulated when the bad input arrives, and the capture starts after
    // its setup.
    Steps(2);
    LogCapture log;
    c.act(rb);
    // A bad value that stays set is met again on later steps; thirty of them show that it is
    // reported once and not once a step.
    Steps(30);
    EXPECT_TRUE(log.Has(c.error)) << (log.Lines().empty() ? "no line" : log.Lines().front().text);
    EXPECT_EQ(log.ErrorCount(), 1);
    Vector3 p = rb->transform()->position();
    // The error line is not enough: the pose and both velocities have to be finite after the bad
    // value was ignored or put back.
    EXPECT_TRUE(p.IsFinite() && rb->velocity().IsFinite() && rb->angularVelocity().IsFinite());
  }
  // Quiet is a setting of the whole program and would otherwise carry over to the tests that
  // follow. The checks above are EXPECTs, which do not leave the function early.
  Log::SetQuiet(false);
}
