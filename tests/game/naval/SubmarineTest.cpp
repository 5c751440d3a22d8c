// The submarine: thrust only submerged and above the throttle threshold, the same at any frame
// rate, diving on the stick and surfacing level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/naval/Submarine.h"

using namespace engine;

namespace {
// Puts a submarine with a rigid body and a throttle slider into a fresh World, steps that world a
// fixed number of frames and reads back speed, tilt, velocity and position. Launch builds the boat
// for each test, so the World has to exist before it is called. Tests that sail set the slider or
// the stick first, because the boat reads them while the world steps.
constexpr float kFrame = 1.0f / 60;

struct Boat {
  Submarine* sub;
  Rigidbody* body;
  Slider* throttle;
};
// The object stays inactive until its components are added and their values set, so the submarine
// wakes with its water height, tilt step and throttle in place. Activating it first would let it
// start without a slider.
Boat Launch(Vector3 at) {
  GameObject* go = GameObject::Create("sub");
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetDrag(1.5f);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* sub = go->AddComponent<Submarine>();
  sub->waterHeight = -0.9f;
  sub->pitch = 0.25f;
  auto* slider = GameObject::Create("throttle")->AddComponent<Slider>();
  sub->throtle = slider;
  go->SetActive(true);
  return {sub, body, slider};
}
}  // namespace

TEST(Submarine, GainsSpeedOnlySubmergedAndAboveTheThrottleThreshold) {
  World world;
  Boat boat = Launch(Vector3(0, -5, 0));
  boat.throttle->SetValue(0.12f);  // power 0.06: below the threshold
  world.Run(120, kFrame);
  EXPECT_EQ(boat.sub->speed, 0) << "the starting 2 is clamped to the power and runs down";
  EXPECT_LT(boat.body->velocity().magnitude(), 0.01f);
  boat.throttle->SetValue(1);  // power 0.5
  world.Run(60, kFrame);
  EXPECT_NEAR(boat.sub->speed, 0.1f, 0.01f) << "0.1 per second";
  EXPECT_GT(boat.body->velocity().z, 1);

  World surface;
  Boat top = Launch(Vector3(0, 5, 0));
  top.throttle->SetValue(1);
  surface.Run(20, kFrame);
  EXPECT_FALSE(top.sub->underwater);
  EXPECT_LT(top.sub->speed, 0.5f) << "its speed runs down above the water";
  // Exact zero holds because gravity pulls along y only and no thrust has acted along z.
  EXPECT_EQ(top.body->velocity().z, 0) << "no thrust above the water";
  EXPECT_TRUE(top.body->useGravity()) << "surfaced: it falls back";
}

// A player at 30, 60 or 144 frames a second (and the level bot at 10) gets the same submarine: the
// per-frame push is scaled by the frame's length.
TEST(Submarine, SailsTheSameDistanceAtAnyFrameRate) {
  auto sailed = [](int framesPerSecond) {
    World world;
    Boat boat = Launch(Vector3(0, -5, 0));
    boat.throttle->SetValue(1);
    // Each run covers 4 seconds: 40 frames of 0.1 s at rate 10, 576 frames at rate 144.
    world.Run(4 * framesPerSecond, 1.0f / static_cast<float>(framesPerSecond));
    return boat.sub->transform()->position().z;
  };
  const float at60 = sailed(60);
  EXPECT_GT(at60, 5);
  for (int rate : {10, 30, 144}) EXPECT_NEAR(sailed(rate), at60, 0.1f * at60) << rate << " frames a second";
}

TEST(Submarine, DivesOnTheStickAndSurfacesLevel) {
  World world;
  Boat boat = Launch(Vector3(0, -2, 0));
  boat.throttle->SetValue(1);
  ScriptedInput input;
  input.SetAxis("Vertical", -1);  // stick back: nose down
  world.Run(240, kFrame);
  // Four seconds is enough to reach the limit, and the exact comparison shows that the tilt is
  // held at -10 and not passed.
  EXPECT_EQ(boat.sub->tilt, -10);
  EXPECT_NEAR(boat.sub->transform()->forward().y, -std::sin(10 * 0.0174533f), 0.02f) << "nose 10 degrees down";
  const float deep = boat.sub->transform()->position().y;
  EXPECT_LT(deep, -3) << "it dived";
  EXPECT_FALSE(boat.body->useGravity()) << "weightless under water";

  input.SetAxis("Vertical", 1);  // nose up until it breaks the surface
  bool surfaced = false;
  // One frame at a time, so the tilt is checked on the very frame it surfaces; 3000 frames allow
  // 50 seconds.
  for (int i = 0; i < 3000 && !surfaced; ++i) {
    world.Step(kFrame);
    surfaced = !boat.sub->underwater;
  }
  ASSERT_TRUE(surfaced);
  EXPECT_LE(boat.sub->tilt, boat.sub->pitch) << "the tilt resets at the surface (this frame's stick adds one step)";
  input.SetAxis("Vertical", 0);
  world.Run(180, kFrame);
  EXPECT_NEAR(boat.sub->transform()->forward().y, 0, 0.02f) << "level";
  EXPECT_GT(boat.sub->transform()->position().y, deep + 1) << "and well up from the depth it dived to";
}

TEST(Submarine, OneMissileEveryThreeSeconds) {
  World world;
  Boat boat = Launch(Vector3(0, -5, 0));
  GameObject* missile = GameObject::Create("missile");
  missile->SetActive(false);
  missile->AddComponent<Rigidbody>()->SetUseGravity(false);
  boat.sub->misslePref = missile;
  world.Run(174, kFrame);  // 2.9 s
  boat.sub->LaunchMissile();
  EXPECT_FALSE(boat.sub->canFire);
  // 174 + 7 = 181 frames is about 3.02 s, one frame past 3 s, so rounding in the summed frame
  // times cannot leave the timer short.
  world.Run(7, kFrame);  // 3.0 s
  boat.sub->LaunchMissile();
  EXPECT_TRUE(boat.sub->canFire);
  EXPECT_LT(boat.sub->timer, 0.01f);
}
