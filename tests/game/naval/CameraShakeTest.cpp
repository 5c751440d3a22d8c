// The camera wobble and its noise source.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/naval/CameraShake.h"
#include "game/naval/Noise.h"

using namespace engine;

namespace {
// Steps a World at 60 frames a second to check the Noise signal and the CameraShake wobble. Both
// tests set a motionless case beside a moving one, and bound the moving one both ways: small steps
// and a limited range, yet enough movement to prove it isn't frozen.
constexpr float kFrame = 1.0f / 60;
}

TEST(NoiseSignal, StillAtSpeedZeroSmoothAndBoundedOtherwise) {
  World world;
  // A fixed seed makes the sampled signal the same on each run.
  Random::InitState(7);
  world.Step(kFrame);  // a frame time for the samples
  Noise still(0);
  const float first = still.Next();
  Noise moving(2);
  float last = moving.Next();
  float lo = last, hi = last;
  // 600 frames at 1/60 s make the ten seconds named below.
  for (int i = 0; i < 600; ++i) {
    world.Step(kFrame);
    EXPECT_EQ(still.Next(), first);
    const float s = moving.Next();
    EXPECT_LT(std::fabs(s - last), 0.2f) << "frame " << i;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
    last = s;
  }
  EXPECT_GE(lo, -1.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.3f) << "ten seconds of signal should swing";
}

TEST(Shake, ZeroRadiiHoldTheStartAndOtherwiseStayWithinTheRadii) {
  World world;
  GameObject* still = GameObject::Create("still");
  still->transform()->SetPosition(Vector3(4, 5, 6));
  auto* s = still->AddComponent<CameraShake>();
  s->bigRadius = 0;
  s->smallRadius = 0;

  GameObject* rig = GameObject::Create("rig");
  rig->transform()->SetPosition(Vector3(10, 20, 30));
  rig->AddComponent<CameraShake>();  // 3 and 0.5

  float maxOffset = 0;
  Vector3 previous = rig->transform()->position();
  for (int i = 0; i < 300; ++i) {
    world.Step(kFrame);
    EXPECT_EQ(still->transform()->position(), Vector3(4, 5, 6));
    const Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.z, 30);
    // The default radii add up to the limit on each axis: 3 + 0.5 = 3.5.
    EXPECT_LE(std::fabs(p.x - 10), 3.5f);
    EXPECT_LE(std::fabs(p.y - 20), 3.5f);
    // The first frame may go straight from the start to an offset, so steps are compared from the
    // second on.
    if (i > 0) {
      EXPECT_LT((p - previous).magnitude(), 0.5f) << "a wobble, not a jump, at frame " << i;
    }
    maxOffset = std::max(maxOffset, (p - Vector3(10, 20, 30)).magnitude());
    previous = p;
  }
  EXPECT_GT(maxOffset, 0.1f);
  EXPECT_EQ(s->initPos, Vector3(4, 5, 6));
}
