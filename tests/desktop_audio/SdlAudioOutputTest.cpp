/*
 * Opens the SDL sound output with a driver chosen through the environment, once with a name that
 * does not exist and once with the dummy driver, so no sound hardware is needed. Each test sets
 * the variable before Open, because the driver is picked there.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/desktop/SdlAudioOutput.h"
#include "engine/procedural/SoundEffects.h"

namespace engine {
namespace {

TEST(SdlAudioOutput, FallsBackToTheSilentDriverWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no_such_sound_system", 1);
  LogCapture log;
  Log::SetQuiet(true);
  std::string error;
  auto out = SdlAudioOutput::Open(&error);
  Log::SetQuiet(false);
  ASSERT_NE(out, nullptr) << error;
  EXPECT_EQ(out->DriverName(), "dummy");
  EXPECT_TRUE(out->IsSilent());
  EXPECT_TRUE(log.HasFragment("sound: no audio device"));
  EXPECT_GT(out->SampleRate(), 0);
  const auto clip = std::make_shared<PcmBuffer>(SynthesizeSoundEffect(SoundEffect::Click, out->SampleRate()));
  // The mixer is reached only through WithMixer, which passes back what the lambda returns.
  const VoiceHandle v = out->WithMixer([&](AudioMixer& m) { return m.Play(clip); });
  EXPECT_FALSE(v.IsNone());
  out->WithMixer([&](AudioMixer& m) { m.SetAllPaused(true); });
  EXPECT_TRUE(out->WithMixer([&](AudioMixer& m) { return m.AllPaused() && m.IsPlaying(v); }))
      << "paused sounds wait however long the device runs";
}

// Asking for the dummy driver by name is not a fallback, so nothing may be logged.
TEST(SdlAudioOutput, OpensTheRequestedDriverWithoutComplaint) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  std::string error;
  auto out = SdlAudioOutput::Open(&error);
  ASSERT_NE(out, nullptr) << error;
  EXPECT_EQ(out->DriverName(), "dummy");
  EXPECT_EQ(log.Lines().size(), 0u);
  // Closing and opening again works (the subsystem is released on close).
  out.reset();
  EXPECT_NE(SdlAudioOutput::Open(&error), nullptr) << error;
}

}  // namespace
}  // namespace engine
