/*
 * Synthesizes each listed sound effect and measures the samples, with no stored recordings to
 * compare against. One parameterised test holds every listed effect to the same rules for length,
 * loudness, ending, repeatability and frame count, with only the allowed duration differing by
 * case. Separate tests use the rate of zero crossings to tell low sounds from bright ones and to
 * show that the sample rate leaves pitch alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/procedural/SoundEffects.h"

namespace engine {
namespace {

// Zero crossings per second: a rough measure of how bright a sound is.
double CrossingRate(const PcmBuffer& b) {
  // Zero counts as positive, so a run of silence adds nothing. A plain tone crosses twice per
  // cycle: 440 Hz gives about 880 crossings per second.
  int crossings = 0;
  for (std::size_t i = 1; i < b.samples.size(); ++i) crossings += (b.samples[i - 1] < 0) != (b.samples[i] < 0);
  return crossings / b.Duration();
}

struct EffectCase {
  SoundEffect effect;
  double minSeconds, maxSeconds;
  // Found by the test framework through the argument type, so a failing case prints the effect's
  // name instead of raw bytes.
  friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << SoundEffectName(c.effect); }
};

class EveryEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EveryEffect, IsAudibleCleanAndRepeatable) {
  const EffectCase& c = GetParam();
  const PcmBuffer b = SynthesizeSoundEffect(c.effect, 48000);
  SCOPED_TRACE(std::string(SoundEffectName(c.effect)));
  EXPECT_EQ(b.sampleRate, 48000);
  EXPECT_EQ(b.channels, 1);
  EXPECT_GE(b.Duration(), c.minSeconds);
  EXPECT_LE(b.Duration(), c.maxSeconds);
  float peak = 0;
  for (float v : b.samples) {
    // Checked before the peak is taken, since a NaN could slip through the max unnoticed.
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_LE(peak, 0.95f);
  if (IsLoopingSoundEffect(c.effect)) {
    // The jump across the loop point is no bigger than an ordinary step inside the buffer.
    float maxStep = 0;
    for (std::size_t i = 1; i < b.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(b.samples[i] - b.samples[i - 1]));
    EXPECT_LE(std::abs(b.samples.front() - b.samples.back()), maxStep * 1.01f);
  } else {
    // A one-shot must fade out: stopping at a large sample value would be heard as a click.
    EXPECT_LT(std::abs(b.samples.back()), 0.01f) << "ends on a click";
  }
  // Exact equality, so any noise in an effect has to come out the same on every call.
  EXPECT_EQ(SynthesizeSoundEffect(c.effect, 48000).samples, b.samples);
  // A clip is timed by the count alone before its samples are made: it must be the made length.
  EXPECT_EQ(SoundEffectFrameCount(c.effect, 48000), b.FrameCount());
  // A second rate catches a frame count that is rounded differently from the synthesis, which
  // 48000 alone could miss.
  EXPECT_EQ(SoundEffectFrameCount(c.effect, 22050), SynthesizeSoundEffect(c.effect, 22050).FrameCount());
  EXPECT_EQ(SoundEffectFromName(SoundEffectName(c.effect)), c.effect);
}

// Durations are in seconds and both bounds are inclusive.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect,
                         ::testing::Values(EffectCase{SoundEffect::CannonBoom, 1.0, 2.0}, EffectCase{SoundEffect::Explosion, 1.5, 3.0},
                                           EffectCase{SoundEffect::MissileWhoosh, 0.8, 2.0}, EffectCase{SoundEffect::Click, 0.02, 0.1},
                                           EffectCase{SoundEffect::JingleWin, 1.0, 2.5}, EffectCase{SoundEffect::JingleLose, 1.0, 2.5},
                                           EffectCase{SoundEffect::CountdownBeep, 0.1, 0.3},
                                           EffectCase{SoundEffect::EngineHum, 1.0, 4.0}, EffectCase{SoundEffect::Splash, 0.5, 1.5},
                                           EffectCase{SoundEffect::RobotStep, 0.3, 0.6}, EffectCase{SoundEffect::Transformation, 1.5, 2.5},
                                           EffectCase{SoundEffect::MusicMenu, 12, 20}, EffectCase{SoundEffect::MusicLevel, 10, 16}),
                         [](const auto& info) { return std::string(SoundEffectName(info.param.effect)); });

TEST(SoundEffectCharacter, BoomIsLowAndClickIsBright) {
  const PcmBuffer boom = SynthesizeSoundEffect(SoundEffect::CannonBoom);
  const PcmBuffer click = SynthesizeSoundEffect(SoundEffect::Click);
  const PcmBuffer hum = SynthesizeSoundEffect(SoundEffect::EngineHum);
  EXPECT_LT(CrossingRate(boom), 1000.0);
  EXPECT_GT(CrossingRate(click), 3000.0);
  EXPECT_LT(CrossingRate(hum), 400.0);
}

TEST(SoundEffectCharacter, SampleRateScalesLengthNotPitch) {
  const PcmBuffer at48 = SynthesizeSoundEffect(SoundEffect::CountdownBeep, 48000);
  const PcmBuffer at22 = SynthesizeSoundEffect(SoundEffect::CountdownBeep, 22050);
  // Replaying the 48000 Hz samples at 22050 Hz would last about 2.18 times as long and drop the
  // crossing rate by the same factor; both checks would fail.
  EXPECT_NEAR(at48.Duration(), at22.Duration(), 1e-3);
  EXPECT_NEAR(CrossingRate(at48), CrossingRate(at22), 0.05 * CrossingRate(at48));
  EXPECT_EQ(SynthesizeSoundEffect(SoundEffect::Click, 10).sampleRate, 8000) << "absurd rates are clamped";
}

TEST(SoundEffectNames, UnknownNameIsNone) {
  EXPECT_FALSE(SoundEffectFromName("Cannon_Boom").has_value());
  EXPECT_FALSE(SoundEffectFromName("").has_value());
}

}  // namespace
}  // namespace engine
