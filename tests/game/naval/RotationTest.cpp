// A flying body pointed along its velocity once its first contact has ended.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/Rotation.h"

using namespace engine;

// The contact callbacks are called directly with an empty Collision, so the order of enter and
// exit alone drives the test. A new body counts as touching until its first exit.
TEST(FlyingBody, FollowsItsVelocityOnlyBetweenContacts) {
  World world;
  GameObject* shell = GameObject::Create("shell");
  auto* body = shell->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto* rotation = shell->AddComponent<Rotation>();
  const Quaternion launch = shell->transform()->rotation();
  body->SetVelocity(Vector3(10, 0, 0));
  world.Run(3);
  EXPECT_EQ(shell->transform()->rotation(), launch) << "still in its launcher's contact";

  rotation->OnCollisionExit(Collision{});  // leaves the launcher
  body->SetVelocity(Vector3(10, 0, 0));
  world.Step(1.0f / 60);
  EXPECT_LT(Vector3::Distance(shell->transform()->forward(), Vector3(1, 0, 0)), 1e-3f);

  rotation->OnCollisionEnter(Collision{});  // strikes something
  // This velocity is a quarter turn from the held heading. Following it would put the forward
  // vector about 1.41 away, far outside the 0.001 tolerance.
  body->SetVelocity(Vector3(0, 0, -10));
  world.Step(1.0f / 60);
  EXPECT_LT(Vector3::Distance(shell->transform()->forward(), Vector3(1, 0, 0)), 1e-3f) << "held while touching";

  // With the contact over the body would follow its velocity again, so what keeps the heading here
  // is the zero velocity, which has no direction.
  rotation->OnCollisionExit(Collision{});
  body->SetVelocity(Vector3::zero());  // at rest: keeps its heading
  world.Step(1.0f / 60);
  EXPECT_LT(Vector3::Distance(shell->transform()->forward(), Vector3(1, 0, 0)), 1e-3f);
}
