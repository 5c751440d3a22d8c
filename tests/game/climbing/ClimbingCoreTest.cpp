// The climbing runner's core: the five-ray ground search, the landing animation chosen by the
// time spent in the air, and what a jump leaves alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/transformer/mad/StateManager.h"
#include "game/transformer/mad/Statics.h"

namespace {

using MAD::StateManager;

class ClimbingCore : public ::testing::Test {
 protected:
  void SetUp() override {
    auto controller = std::make_shared<engine::AnimatorController>();
    using T = engine::AnimatorControllerParameterType;
    controller->parameters = {{"onAir", T::Bool}, {"airTime", T::Float}, {"jumpType", T::Int, 0, -1}};
    controller->states = {{"Idle"}};
    controller->defaultState = "Idle";

    engine::GameObject* model = engine::GameObject::Create("Model");
    model->AddComponent<engine::Animator>();
    runner = engine::GameObject::Create("Runner");
    // The runner's own capsule is on a layer its ground rays leave out, as in a level.
    runner->SetLayer(engine::Layers::IgnoreRaycast);
    animator = runner->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller;
    runner->AddComponent<engine::CapsuleCollider>();
    core = runner->AddComponent<StateManager>();
    core->modelPrefabs = model;
    core->groundOffset = 0.1f;
    core->ignoreLayers = engine::LayerMask::Of(engine::Layers::Default);
    core->airTimeThreshhold = 0.8f;
    core->Init();
    core->rBody->SetUseGravity(false);  // the tests place the body themselves
  }
  // A 2 x 1 x 2 slab whose top is at `top`, centred at (x, z).
  void Slab(float x, float z, float top) {
    engine::GameObject* go = engine::GameObject::Create("Slab");
    go->transform()->SetPosition({x, top - 0.5f, z});
    go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 1, 0.3f});
    world.Step(0.02f);  // the slab joins the physics world
  }
  // Holds the body in the air for `seconds` (no ground under it), then lands it on `groundTop`.
  int LandAfter(float seconds, bool withInput) {
    runner->transform()->SetPosition({50, 10, 50});
    core->horizontal = withInput ? 1.0f : 0.0f;
    // Whole frames of 1/20 s; each Tick adds one frame time to the air time (a float sum: 50 frames
    // come to a hair under 2.5 s, so the hard-landing case flies 51).
    int frames = static_cast<int>(seconds * 20 + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_EQ(animator->GetInteger("jumpType"), 1) << "in the air";
    runner->transform()->SetPosition({0, -0.5f, 0});  // the ground rays reach 0.4 to 1 above the origin
    Frame();
    return animator->GetInteger("jumpType");
  }
  void Frame() {
    world.Step(0.05f);
    core->Tick();
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* runner = nullptr;
  engine::Animator* animator = nullptr;
  StateManager* core = nullptr;
};

TEST_F(ClimbingCore, GroundOnlyTheThirdRayReachesIsFoundAndTheBodySnapsOntoIt) {
  // A thin post 0.2 to world +X of the body: the straight ray and the two forward/back rays miss.
  Slab(0.2f, 0, 0.3f);
  runner->transform()->SetPosition({0, -0.3f, 0});  // the rays reach from 0.7 down to 0.1
  EXPECT_TRUE(core->OnGround());
  EXPECT_NEAR(runner->transform()->position().y, 0.3f + 0.1f, 1e-4f) << "ground height plus the offset";
  EXPECT_NEAR(runner->transform()->position().x, 0, 1e-6f) << "horizontal position unchanged";

  runner->transform()->SetPosition({5, -0.3f, 5});
  EXPECT_FALSE(core->OnGround()) << "nothing within reach";
}

TEST_F(ClimbingCore, TheLandingAnimationFollowsTheTimeInTheAir) {
  Slab(0, 0, 0);
  struct Case {
    float seconds;
    bool input;
    int jumpType;  // -1: not written at landing (stays at the in-air 1)
  };
  const Case cases[] = {
      {2.55f, false, 3}, {3.0f, true, 3}, {1.0f, true, 0}, {1.0f, false, 1}, {0.5f, false, 1},
  };
  for (const Case& c : cases) {
    int landed = LandAfter(c.seconds, c.input);
    EXPECT_EQ(landed, c.jumpType) << c.seconds << " s in the air, input " << c.input;
    EXPECT_EQ(core->airTime, 0) << "reset on landing";
    EXPECT_EQ(animator->GetFloat("airTime"), 0);
  }
}

TEST_F(ClimbingCore, ExactlyTheThresholdLandsWithTypeTwo) {
  Slab(0, 0, 0);
  // The threshold as ten frames of 1/20 s add up in float, so the landing meets it exactly.
  float sum = 0;
  for (int i = 0; i < 10; ++i) sum += 0.05f;
  core->airTimeThreshhold = sum;
  EXPECT_EQ(LandAfter(0.5f, false), 2);
}

TEST_F(ClimbingCore, WhileJumpingTheGroundSearchAndTheAirFlagAreLeftAlone) {
  Slab(0, 0, 0);
  runner->transform()->SetPosition({0, -0.5f, 0});
  Frame();
  ASSERT_TRUE(core->onGround);
  core->jumping = true;
  animator->SetBool("onAir", false);
  runner->transform()->SetPosition({30, 5, 30});
  Frame();
  EXPECT_TRUE(core->onGround) << "the last known ground state stays while jumping";
  EXPECT_FALSE(animator->GetBool("onAir")) << "not written while jumping";
  EXPECT_EQ(runner->transform()->position().y, 5) << "no snapping without a search";
}

TEST_F(ClimbingCore, AWallAheadOnTheObstacleLayerIsSeenOnlyWhenFacingTheMove) {
  Slab(0, 0, 0);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(engine::LayerMask::NameToLayer("Obstical"));
  wall->transform()->SetPosition({0, 1, 0.9f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 2, 0.2f});  // narrower than the body
  runner->transform()->SetPosition({0, -0.5f, 0});
  core->run = true;
  core->vertical = 1;
  core->moveDirection = engine::Vector3::forward();
  Frame();
  EXPECT_TRUE(core->obsticleForward) << "the middle ray meets the post";
  core->moveDirection = engine::Vector3::right();
  Frame();
  EXPECT_FALSE(core->obsticleForward) << "moving sideways past it";
  core->run = false;  // walking probes only 0.4 ahead
  core->moveDirection = engine::Vector3::forward();
  Frame();
  EXPECT_FALSE(core->obsticleForward);
}

TEST(ClimbingStatics, NamesAndSpecials) {
  EXPECT_EQ(MAD::Statics::hitReaction, engine::Animator::StringToHash("TriggerReaction"));
  EXPECT_EQ(MAD::Statics::attackInput, "Fire1");
  EXPECT_EQ(MAD::Statics::GetSpecialType(MAD::Statics::AnimSpecials::runJump), 22);
}

}  // namespace
