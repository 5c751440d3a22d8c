/*
 * Checks AudioMixer without a sound device: each test plays small made-up clips, pulls stereo
 * frames out with Mix and compares them with values worked out by hand. Time moves only when Mix
 * is called, so every voice stands at an exactly known frame. Constant clips show gain and
 * summing, while ramps show which clip frame was read. Voices are reached through the handle that
 * Play returns, which may be none or may have gone dead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/desktop/AudioMixer.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// Samples of several channels are interleaved. Nothing is checked here, so tests can also build
// clips that the mixer must refuse.
std::shared_ptr<const PcmBuffer> Clip(std::vector<float> samples, int rate = kRate, int channels = 1) {
  auto b = std::make_shared<PcmBuffer>();
  b->sampleRate = rate;
  b->channels = channels;
  b->samples = std::move(samples);
  return b;
}
std::shared_ptr<const PcmBuffer> Constant(float value, int frames, int rate = kRate) {
  return Clip(std::vector<float>(static_cast<std::size_t>(frames), value), rate);
}
// 0, 0.01, 0.02, ...: shows where in the clip each output frame came from.
std::shared_ptr<const PcmBuffer> Ramp(int frames, int rate = kRate) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>(i) / 100.0f);
  return Clip(std::move(s), rate);
}

// Returns interleaved left and right samples, two per frame.
std::vector<float> Mix(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 7.0f);  // junk, to see it overwritten
  m.Mix(out.data(), frames);
  return out;
}
float Left(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2]; }
float Right(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2 + 1]; }

TEST(AudioMixer, VolumeAndPanScaleEachSide) {
  // Pan turns down only the side it moves away from: at 0.5 the left gets 0.5 * (1 - 0.5) = 0.25
  // and the right keeps 0.5. A volume of 3 is held to 1.
  const struct {
    float volume, pan, left, right;
  } cases[] = {{1, 0, 0.5f, 0.5f}, {0.5f, 0, 0.25f, 0.25f}, {1, -1, 0.5f, 0}, {1, 1, 0, 0.5f}, {1, 0.5f, 0.25f, 0.5f}, {3, 0, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    AudioMixer m(kRate);
    m.Play(Constant(0.5f, 100), {c.volume, 1, c.pan});
    const auto out = Mix(m, 10);
    EXPECT_FLOAT_EQ(Left(out, 5), c.left) << "volume " << c.volume << " pan " << c.pan;
    EXPECT_FLOAT_EQ(Right(out, 5), c.right) << "volume " << c.volume << " pan " << c.pan;
  }
}

// A clip of 100 frames fills output frames 0 to 99, and the rest of the same Mix call is silent.
TEST(AudioMixer, OneShotEndsAfterItsLengthAndHandleGoesDead) {
  AudioMixer m(kRate);
  const VoiceHandle v = m.Play(Constant(0.5f, 100));
  EXPECT_TRUE(m.IsPlaying(v));
  const auto out = Mix(m, 150);
  EXPECT_FLOAT_EQ(Left(out, 99), 0.5f);
  EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);
  EXPECT_FALSE(m.IsPlaying(v));
  EXPECT_EQ(m.ActiveVoices(), 0);
  // The freed slot goes to the next sound; the old handle still reads as ended and cannot touch it.
  const VoiceHandle next = m.Play(Constant(0.5f, 100));
  // Both handles have the same index, so the index alone cannot tell whether a handle is still
  // good.
  EXPECT_EQ(next.index, v.index);
  EXPECT_FALSE(m.IsPlaying(v));
  m.Stop(v);
  m.SetVolume(v, 0);
  EXPECT_TRUE(m.IsPlaying(next));
  EXPECT_FLOAT_EQ(Left(Mix(m, 1), 0), 0.5f);
}

TEST(AudioMixer, PitchAndClipRateChangeSpeedByResampling) {
  const struct {
    const char* what;
    int clipRate;
    float pitch;
    int outputFrames;  // until the 100-frame clip ends
  } cases[] = {{"same rate", kRate, 1, 100}, {"octave up", kRate, 2, 50}, {"half-rate clip", kRate / 2, 1, 200},
               {"half-rate clip an octave up", kRate / 2, 2, 100}, {"slowed", kRate, 0.5f, 200}};
  for (const auto& c : cases) {
    AudioMixer m(kRate);
    const VoiceHandle v = m.Play(Ramp(100, c.clipRate), {1, c.pitch});
    // Asks for exactly as many frames as the clip yields. The voice still counts as playing then
    // and ends in the following Mix call, which is why one more frame is mixed below.
    const auto out = Mix(m, c.outputFrames);
    EXPECT_TRUE(m.IsPlaying(v) || c.outputFrames == 0) << c.what;
    Mix(m, 1);
    EXPECT_FALSE(m.IsPlaying(v)) << c.what;
    // Output frame i reads the clip at i * step, between samples by linear interpolation.
    const double step = c.pitch * static_cast<double>(c.clipRate) / kRate;
    // For the half-rate clip the step is 0.5 and the probe is frame 101, which reads clip position
    // 50.5. The expected 0.505 lies between two samples, so it fails without interpolation.
    const int probe = c.outputFrames / 2 + 1;
    EXPECT_NEAR(Left(out, probe), probe * step / 100.0, 1e-4) << c.what;
  }
}

// Output frame 230 is clip frame 30 of the third pass, and after 250 frames the position is 50.
// With the loop switched off 50 frames remain, so 60 more run past the end.
TEST(AudioMixer, LoopWrapsAndKeepsPlaying) {
  AudioMixer m(kRate);
  const VoiceHandle v = m.Play(Ramp(100), {1, 1, 0, true});
  const auto out = Mix(m, 250);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_NEAR(Left(out, 230), 0.30f, 1e-5);
  EXPECT_NEAR(m.Position(v), 50.0 / kRate, 1e-9);
  m.SetLoop(v, false);
  Mix(m, 60);
  EXPECT_FALSE(m.IsPlaying(v)) << "a loop switched off ends at the clip's end";
}

TEST(AudioMixer, StartsPartWayIntoAClip) {
  AudioMixer m(kRate);
  const VoiceHandle v = m.Play(Ramp(100));
  // Positions are in seconds of the clip, so a frame number is divided by the rate.
  m.SetPosition(v, 40.0 / kRate);
  EXPECT_NEAR(Left(Mix(m, 1), 0), 0.40f, 1e-5);
  m.SetPosition(v, 5.0);  // past the end of a one-shot: it ends
  Mix(m, 1);
  EXPECT_FALSE(m.IsPlaying(v));
  const VoiceHandle loop = m.Play(Ramp(100), {1, 1, 0, true});
  m.SetPosition(loop, 130.0 / kRate);  // a loop wraps around
  EXPECT_NEAR(Left(Mix(m, 1), 0), 0.30f, 1e-5);
  m.SetPosition(loop, -1.0);
  EXPECT_NEAR(Left(Mix(m, 1), 0), 0.0f, 1e-5);
}

// The pause belongs to the mixer and not to the voices: it also holds a sound that starts while it
// is on. Neither position moves during the 500 silent frames.
TEST(AudioMixer, GlobalPauseHoldsEverySoundInPlace) {
  AudioMixer m(kRate);
  const VoiceHandle a = m.Play(Ramp(1000));
  Mix(m, 100);
  m.SetAllPaused(true);
  const VoiceHandle b = m.Play(Ramp(1000));  // started during the pause: waits too
  const auto silent = Mix(m, 500);
  for (float s : silent) ASSERT_EQ(s, 0.0f);
  EXPECT_NEAR(m.Position(a), 100.0 / kRate, 1e-9);
  EXPECT_EQ(m.Position(b), 0.0);
  EXPECT_TRUE(m.IsPlaying(a));
  m.SetAllPaused(false);
  // One frame is enough and more would blur the check: the ramp is at 1.00 here and climbs past
  // full scale from the next frame on, where the limiter would step in.
  const auto resumed = Mix(m, 1);
  EXPECT_NEAR(Left(resumed, 0), 1.00f + 0.0f, 1e-5) << "a continues at frame 100, b starts at 0";
}

// The two constants add up, so 0.5, 0.75 and 0.25 tell which voices were heard. Stop takes effect
// at once, without a Mix call in between.
TEST(AudioMixer, OneVoiceCanBePausedAlone) {
  AudioMixer m(kRate);
  const VoiceHandle a = m.Play(Constant(0.25f, 1000)), b = m.Play(Constant(0.5f, 1000));
  m.SetPaused(a, true);
  EXPECT_FLOAT_EQ(Left(Mix(m, 10), 5), 0.5f);
  m.SetPaused(a, false);
  EXPECT_FLOAT_EQ(Left(Mix(m, 10), 5), 0.75f);
  m.Stop(b);
  EXPECT_FALSE(m.IsPlaying(b));
  EXPECT_FLOAT_EQ(Left(Mix(m, 10), 5), 0.25f);
}

// There is room for two voices. The loop is the oldest but is passed over, so the third sound
// takes the place of the first one-shot. Once both voices loop, Play returns no handle, which
// callers must allow for.
TEST(AudioMixer, FullMixerGivesWayByAgeButNeverDropsALoop) {
  AudioMixer m(kRate, 2);
  const VoiceHandle loop = m.Play(Constant(0.1f, 1000), {1, 1, 0, true});
  const VoiceHandle first = m.Play(Constant(0.1f, 1000));
  const VoiceHandle second = m.Play(Constant(0.1f, 1000));
  EXPECT_TRUE(m.IsPlaying(loop));
  EXPECT_FALSE(m.IsPlaying(first)) << "the oldest one-shot gave way";
  EXPECT_TRUE(m.IsPlaying(second));
  m.SetLoop(second, true);
  EXPECT_TRUE(m.Play(Constant(0.1f, 1000)).IsNone()) << "all voices loop: nothing is cut off";
}

TEST(AudioMixer, LoudMixesAreTurnedDownUnderFullScaleAndStereoKeepsItsSides) {
  AudioMixer m(kRate);
  for (int i = 0; i < 4; ++i) m.Play(Constant(0.9f, 100));
  // Adds 0.2 on the left and -0.4 on the right to the 4 * 0.9 = 3.6 that the mono clips put on
  // both sides.
  m.Play(Clip({0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, kRate, 2));
  const auto out = Mix(m, 2);
  // 3.8 left and 3.2 right: the limiter scales both by the same gain, under full scale.
  EXPECT_NEAR(Left(out, 0), 1.0f, 1e-4f);
  EXPECT_NEAR(Right(out, 0), 3.2f / 3.8f, 1e-4f) << "not clipped to full scale: the same gain as the left";
  AudioMixer stereo(kRate);
  stereo.Play(Clip({0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, kRate, 2));
  const auto s = Mix(stereo, 2);
  EXPECT_FLOAT_EQ(Left(s, 1), 0.2f);
  EXPECT_FLOAT_EQ(Right(s, 1), -0.4f);
}

// Three clips of 0.9 sum to 2.7, so the gain has to drop well below 1. It recovers gradually, and
// the next sound starts out quieter than its own 0.5.
TEST(AudioMixer, TheLimiterLetsGoAfterTheLoudPart) {
  AudioMixer m(kRate);
  for (int i = 0; i < 3; ++i) m.Play(Constant(0.9f, 10));
  Mix(m, 10);
  // Lasts two seconds, so it is still sounding after the half second given to the recovery.
  m.Play(Constant(0.5f, kRate * 2));
  const auto soon = Mix(m, 64);
  EXPECT_LT(Left(soon, 0), 0.5f) << "still turned down just after";
  Mix(m, kRate / 2);
  const auto later = Mix(m, 4);
  EXPECT_FLOAT_EQ(Left(later, 3), 0.5f) << "back to full gain within half a second";
}

// The refused clips are a null one, one without samples, one with three channels and one with a
// sample rate of zero. Bad settings do not refuse a clip: the voice plays silently and still
// advances four frames.
TEST(AudioMixer, RefusesUnplayableClipsAndTamesBadSettings) {
  AudioMixer m(kRate);
  EXPECT_TRUE(m.Play(nullptr).IsNone());
  EXPECT_TRUE(m.Play(Clip({})).IsNone());
  EXPECT_TRUE(m.Play(Clip({0.1f, 0.1f, 0.1f}, kRate, 3)).IsNone());
  EXPECT_TRUE(m.Play(Clip({0.1f}, 0)).IsNone());
  const VoiceHandle v = m.Play(Constant(0.5f, 100), {std::nanf(""), std::nanf(""), std::nanf("")});
  const auto out = Mix(m, 4);
  for (float s : out) EXPECT_EQ(s, 0.0f) << "a volume that is not a number is silence";
  EXPECT_NEAR(m.Position(v), 4.0 / kRate, 1e-9) << "and its pitch falls back to 1";
}

}  // namespace
}  // namespace engine
