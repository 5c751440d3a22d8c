#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/procedural/Caustics.h"

namespace engine {
namespace {

int Alpha(const ImageData& img, int x, int y) { return img.Pixel(x, y)[3]; }

// Mean brightness difference between column a and column b (or rows, when rows is set).
double MeanDifference(const ImageData& p, const ImageData& q, int a, int b, bool rows) {
  double sum = 0;
  for (int i = 0; i < p.width; ++i)
    sum += std::abs(rows ? Alpha(p, i, a) - Alpha(q, i, b) : Alpha(p, a, i) - Alpha(q, b, i));
  return sum / p.width;
}

TEST(Caustics, FramesTileAndLoopWithContrast) {
  const auto frames = MakeCausticsFrames(64, 8);
  ASSERT_EQ(frames.size(), 8u);
  const ImageData& f = frames[0];
  ASSERT_TRUE(f.IsValid());
  EXPECT_EQ(f.width, 64);

  int dark = 0, bright = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) dark += Alpha(f, x, y) < 40, bright += Alpha(f, x, y) > 160;
  EXPECT_GT(dark, 64 * 64 / 4);
  EXPECT_GT(bright, 64 * 64 / 50);

  // Across the edge the pattern changes no more than between two neighbouring columns.
  const double inside = MeanDifference(f, f, 31, 32, false);
  EXPECT_LT(MeanDifference(f, f, 63, 0, false), 3 * inside + 4);
  EXPECT_LT(MeanDifference(f, f, 63, 0, true), 3 * MeanDifference(f, f, 31, 32, true) + 4);
  // The last frame leads back into the first as smoothly as any step of the sequence.
  double step = 0, wrap = 0;
  for (int r = 0; r < 64; ++r) step += MeanDifference(frames[3], frames[4], r, r, true), wrap += MeanDifference(frames[7], frames[0], r, r, true);
  EXPECT_LT(wrap, 1.5 * step + 64);
  EXPECT_GT(step, 0.0) << "frames animate";
}

TEST(Caustics, ClampsSizeAndCount) {
  const auto frames = MakeCausticsFrames(1, 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].width, 8);
  EXPECT_TRUE(frames[0].IsValid());
}

}  // namespace
}  // namespace engine
