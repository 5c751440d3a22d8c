// Frame times under vsync: the clock's noise around the refresh interval is taken out, so each
// frame of a 60 Hz display holds exactly one 1/60 s physics step.
#include <gtest/gtest.h>

#include "engine/desktop/FramePacing.h"

namespace engine {
namespace {

struct PacingCase {
  const char* name;
  float measured;
  int refreshHz;
  float expected;
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, SnapsNearWholeIntervals) {
  const PacingCase& c = GetParam();
  EXPECT_FLOAT_EQ(PacedFrameTime(c.measured, c.refreshHz), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(PacingCase{"ALittleShort", 0.0162f, 60, 1.0f / 60}, PacingCase{"ALittleLong", 0.0171f, 60, 1.0f / 60},
                      PacingCase{"AMissedRefresh", 0.0335f, 60, 2.0f / 60},
                      PacingCase{"Fast144Hz", 0.0070f, 144, 1.0f / 144},
                      // Far from any interval: a slow frame, or a display that is not synced.
                      PacingCase{"BetweenIntervals", 0.025f, 60, 0.025f}, PacingCase{"FasterThanTheDisplay", 0.004f, 60, 0.004f},
                      PacingCase{"UnknownRate", 0.0162f, 0, 0.0162f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
