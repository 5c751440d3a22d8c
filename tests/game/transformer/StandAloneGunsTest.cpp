// The simple guns of forms the Character drives, and the third-person controller on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "TransformerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/naval/Health.h"
#include "game/transformer/Character.h"
#include "game/transformer/TPSController.h"
#include "game/transformer/Weapon.h"
#include "game/transformer/Weapons.h"

using engine::Vector3;

namespace {

// High above the beach: a wall of 1000 hit points 20 units ahead of the sea form, and a gun of type
// G 3 units in front of it.
template <class G>
struct GunRange {
  // The world comes first among the members, so it is ready for the constructor's body and
  // outlives the pointers below, which refer to objects inside it.
  tx::TransformerWorld t;
  Health* wall = nullptr;
  G* gun = nullptr;
  engine::ParticleSystem* tracer = nullptr;

  // Everything sits 20 units up, so that the beach does not get in the way of a shot. The same
  // power and fire rate are set whichever gun G is, which lets the tests compare the two kinds.
  GunRange() {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    t.sea->transform()->SetPosition({0, 20, 0});
    go->transform()->SetPosition({0, 20, 20});
    go->AddComponent<engine::BoxCollider>()->size = {40, 40, 1};
    wall = go->AddComponent<Health>();
    wall->SetStartingHealth(1000);
    engine::GameObject* g = engine::GameObject::Create("Gun");
    g->transform()->SetParent(t.sea->transform(), false);
    // The gun is at z 3 and the wall, 1 thick and centred on 20, has its face at 19.5. That leaves
    // 16.5 units for the shot to travel.
    g->transform()->SetLocalPosition({0, 0, 3});
    gun = g->AddComponent<G>();
    gun->power = 10;
    gun->fireRate = 0.2f;
    gun->bulletLife = 0.7f;
    tracer = engine::GameObject::Create("Tracer")->AddComponent<engine::ParticleSystem>();
    tracer->main.startSpeed = 34;
    gun->shootEffect = tracer;
    // One frame so that the new components have started before a test presses a button.
    t.Frames(1);
  }
};

}  // namespace

TEST(StandAloneGuns, WeaponsFiresOnFire1AlongTheAimWithATracerToTheHit) {
  GunRange<Weapons> r;
  // A full second on the wrong button, time enough for several shots if the gun listened to it.
  r.t.input.PressButton("Shoot");
  r.t.Seconds(1);
  r.t.input.ReleaseButton("Shoot");
  EXPECT_FLOAT_EQ(r.wall->CurrentHealth(), 1000) << "Weapons answers Fire1 only";

  r.t.input.PressButton("Fire1");
  r.t.Seconds(1);
  r.t.input.ReleaseButton("Fire1");
  // Each hit takes the gun's power of 10. One second at 0.2 s a shot allows five, and four if the
  // timer runs a little over the rate each time.
  const float hits = (1000 - r.wall->CurrentHealth()) / 10;
  EXPECT_GE(hits, 4);
  EXPECT_LE(hits, 5);
  // The tracer dies where the shot ends: the wall's face 16.5 units away at 34 units per second.
  EXPECT_NEAR(r.tracer->main.startLifetimeMultiplier, 16.5f / 34, 1e-3f);
  // Weapon writes this line for its shots and Weapons does not; the next test looks for it.
  EXPECT_FALSE(r.t.log.Has("Shooting"));
}

TEST(StandAloneGuns, WeaponFiresOnShootLogsEveryShotAndKeepsTheTracerOnAMiss) {
  GunRange<Weapon> r;
  r.t.input.PressButton("Shoot");
  r.t.Seconds(0.5f);
  r.t.input.ReleaseButton("Shoot");
  EXPECT_LT(r.wall->CurrentHealth(), 1000);
  EXPECT_GE(r.t.log.Count("Shooting"), 2);

  // Only the camera turns; the gun and its parent stay facing the wall. The shot misses all the
  // same, so it follows the aim and not the barrel.
  r.t.TurnCamera(90);  // aim along the wall: nothing to hit
  r.t.Frames(2);
  // The lifetime from the last hit. A miss has no distance to work it out from, so the value must
  // stay as it is.
  const float last = r.tracer->main.startLifetimeMultiplier;
  r.t.input.PressButton("Shoot");
  r.t.Seconds(0.5f);
  r.t.input.ReleaseButton("Shoot");
  EXPECT_FLOAT_EQ(r.tracer->main.startLifetimeMultiplier, last);
}

TEST(ThirdPerson, StandingStillItStillTurnsToTheCameraAndInTheAirItFallsFaster) {
  engine::World world;
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The box is 1 high and centred half a unit down, which puts its top at y 0, right under the
  // walker's feet.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  // The tag is how the main camera is found, so it is set before the walker wakes.
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));

  engine::GameObject* walker = engine::GameObject::Create("Walker");
  // Inactive until the body, the animator and the ground check are set up, so the controller does
  // not wake half configured.
  walker->SetActive(false);
  walker->transform()->SetPosition({0, 0.02f, 0});
  auto* body = walker->AddComponent<engine::Rigidbody>();
  // Keeps collisions from tipping the body over; the turn towards the camera comes from the
  // controller.
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  walker->AddComponent<engine::Animator>()->runtimeAnimatorController =
      engine::AnimatorController::Load("TPSAnimatorContoller");
  auto* tps = walker->AddComponent<TPSController>();
  tps->groundOffset = 0;
  tps->groundCheckDistance = 1.1f;
  walker->SetActive(true);

  // 1.2 seconds without input, enough to settle on the ground and finish the quarter turn.
  world.Run(60, 0.02f);
  EXPECT_TRUE(tps->grounded);
  EXPECT_FLOAT_EQ(body->drag, TPSController::kGroundDrag);
  EXPECT_GT(walker->transform()->forward().x, 0.95f) << "it faces where the camera looks";
  EXPECT_NEAR(body->velocity.x, 0, 1e-3f) << "no push without input";

  // Thirty units up is far beyond the ground check's reach of 1.1.
  walker->transform()->SetPosition({0, 30, 0});
  world.Run(1, 0.02f);
  ASSERT_FALSE(tps->grounded);
  // Read after a first frame in the air, so the difference covers one airborne frame alone: -0.196
  // from gravity and -0.3 from the extra pull, about -0.496 together. Gravity alone would miss
  // that by far more than the 0.02 allowed.
  const float before = body->velocity.y;
  world.Run(1, 0.02f);
  // Gravity for one 0.02 s step, plus the fixed 0.3 once per frame.
  EXPECT_NEAR(body->velocity.y - before, -9.81f * 0.02f - TPSController::kAirPull, 0.02f);
}
