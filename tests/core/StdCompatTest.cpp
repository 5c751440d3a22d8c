// The floating-point text both builds write and read (engine/core/StdCompat.h): shortest forms that
// read back exactly, fixed decimals, and the edges the scene reader relies on.
#include "engine/core/StdCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

template <typename Float>
std::string Shortest(Float v) {
  char buf[64];
  const auto r = engine::ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  // The text's length comes from the returned end pointer, so no terminating zero is needed.
  return std::string(buf, r.ptr);
}

// Parses from the start of the text and can hand back where reading stopped. That pointer looks
// into the caller's string, which must stay alive while it is used.
template <typename Float>
Float Read(const std::string& text, const char** end = nullptr) {
  Float v = 0;
  const auto r = engine::FromChars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << text;
  if (end) *end = r.ptr;
  return v;
}

TEST(StdCompat, ShortestTextReadsBackExactly) {
  for (float v : {0.1f, 1.0f / 3.0f, 1e-30f, 3.4e38f, -2.5f, 60.0f, 0.0f})
    EXPECT_EQ(Read<float>(Shortest(v)), v) << Shortest(v);
  // The extremes matter most: 5e-324 is the smallest double above zero, 1.7e308 is close to the
  // largest.
  for (double v : {0.1, 1.0 / 3.0, 1e-300, 1.7e308, -123456.789, 5e-324})
    EXPECT_EQ(Read<double>(Shortest(v)), v) << Shortest(v);
  EXPECT_EQ(Shortest(0.1f), "0.1");  // scene files keep floats short
  EXPECT_EQ(Shortest(-2.5), "-2.5");
}

TEST(StdCompat, FixedDecimalsAndReadingStopsAtTheNumber) {
  char buf[64];
  const auto r = engine::ToCharsFixed(buf, buf + sizeof buf, 12.5f, 6);
  EXPECT_EQ(std::string(buf, r.ptr), "12.500000");
  // The text needs 9 characters, so a room of 3 must report an error.
  EXPECT_EQ(engine::ToCharsFixed(buf, buf + 3, 12.5f, 6).ec, std::errc::value_too_large);
  const char* end = nullptr;
  const std::string text = "2.5e3,";
  EXPECT_EQ(Read<double>(text, &end), 2500.0);
  // Reading takes the exponent too and stops at the comma, so a caller can go on from there.
  EXPECT_EQ(*end, ',');
  double v = 0;
  const std::string bad = "x1";
  EXPECT_EQ(engine::FromChars(bad.data(), bad.data() + bad.size(), v).ec, std::errc::invalid_argument);
}

TEST(StdCompat, BitCastKeepsTheBits) {
  EXPECT_EQ(engine::BitCast<std::uint32_t>(1.0f), 0x3F800000u);
  // The two zeros compare equal as floats, so only their bits show the differing sign.
  EXPECT_NE(engine::BitCast<std::uint32_t>(0.0f), engine::BitCast<std::uint32_t>(-0.0f));
}

}  // namespace
