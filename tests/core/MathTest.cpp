// Rotations and easing checked against hand-computed values.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {
using test_support::ExpectNear;
}  // namespace

TEST(Quaternions, EulerComposesZThenXThenY) {
  // Roll 90 about z first sends +x to +y; pitch 90 about x then sends +y to +z; yaw 90 about y
  // finally sends +z to +x.
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), {1, 0, 0});
  // Yaw of 90 turns +z to +x, and pitch of 90 tips forward down, not up.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
  // The rotations are compared, not the angles, because different angles can name the same
  // rotation, such as 350 and -10.
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 45, 5}, Vector3{0, 270, 0}}) {
    Quaternion q = Quaternion::Euler(e);
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0.05f);
  }
}

TEST(Quaternions, LookFromToSlerpAngle) {
  Quaternion look = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(look * Vector3::forward(), Vector3{1, 0, 1}.normalized());
  // The look direction is level, so up must stay exactly up.
  ExpectNear(look * Vector3::up(), {0, 1, 0});
  Quaternion ft = Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1});
  ExpectNear(ft * Vector3::right(), {0, 0, 1});
  // Opposite vectors have no single turning axis, as their cross product is zero, so this case
  // needs its own handling; any half turn that lands on -x passes.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::right(), {-1, 0, 0});
  Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 0.01f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-3f);
}

TEST(Easing, Helpers) {
  // Zero counts as positive here, so the result is never 0.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1);
  EXPECT_EQ(Mathf::Clamp01(3), 1);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10) << "t is clamped";
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // A step of 3 from 9 would reach 12; it must stop at the target.
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // The short way from 350 to 10 crosses 360, giving 20 and not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
  float v = 0, x = 0;
  // 300 steps of 1/60 make 5 seconds, many times the 0.3 smoothing time. v carries the speed from
  // one call to the next, so it must outlive the loop body.
  for (int i = 0; i < 300; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
  EXPECT_NEAR(x, 10, 1e-2f);
  for (int i = 0; i < 50; ++i) {
    float n = Mathf::PerlinNoise(i * 0.37f, i * 0.11f);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 1);
  }
  // Gradient noise is zero at whole coordinates, which is the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
}

TEST(RandomNumbers, SeededStreamsRepeat) {
  // The random stream belongs to the current world, so one must exist before seeding.
  World world;
  Random::InitState(42);
  float a = Random::Range(0.0f, 1.0f);
  int b = Random::Range(0, 10);
  Random::InitState(42);
  // The draws must repeat in the same order as above, float first, since each one advances the
  // stream.
  EXPECT_EQ(a, Random::Range(0.0f, 1.0f));
  EXPECT_EQ(b, Random::Range(0, 10));
  for (int i = 0; i < 1000; ++i) {
    int r = Random::Range(3, 6);
    // The upper bound of whole numbers is left out: only 3, 4 and 5 may come.
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 6);
  }
}

// Both worlds get the same seed and draw in turns. With one shared stream they would receive
// alternate values and the lists would differ.
TEST(RandomNumbers, EachWorldDrawsFromItsOwnStream) {
  World a;
  a.SetSeed(9);
  World b;
  b.SetSeed(9);
  std::vector<float> fromA, fromB;
  for (int i = 0; i < 4; ++i) {  // in turns, as two games stepped side by side
    {
      WorldScope in(a);
      fromA.push_back(Random::value());
    }
    WorldScope in(b);
    fromB.push_back(Random::value());
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_EQ(&World::Current(), &b) << "the newest world is current again after the scopes";
}

TEST(Matrices, ProjectionOfACameraAtTheOrigin) {
  Matrix4x4 view = Matrix4x4::View({0, 0, 0}, Quaternion::identity());
  Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 0.1f, 100);
  // A 90 degree view has a half-width equal to the depth, so x = 1 at depth 1 lands on the right
  // edge, 1.
  Vector3 ndc = (proj * view).MultiplyPoint({1, 0, 1});  // 45 degrees to the right
  EXPECT_NEAR(ndc.x, 1, 1e-4f);
  EXPECT_NEAR(ndc.y, 0, 1e-4f);
  Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(trs.inverse().MultiplyPoint(trs.MultiplyPoint({4, 5, 6})), {4, 5, 6}, 1e-3f);
}
