// The world's voices mirrored into the mixer frame by frame, as the front end does after each step.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/desktop/AudioVoiceSync.h"

namespace engine {
namespace {

constexpr int kRate = 1000;  // one output frame per millisecond keeps the numbers plain

std::shared_ptr<const PcmBuffer> Ramp(int frames) {
  auto b = std::make_shared<PcmBuffer>();
  b->sampleRate = kRate;
  for (int i = 0; i < frames; ++i) b->samples.push_back(static_cast<float>(i) / 1000.0f);
  return b;
}

float MixOne(AudioMixer& m) {
  float out[2];
  m.Mix(out, 1);
  return out[0];
}

TEST(AudioVoiceSync, StartsWhereTheWorldIsFollowsItsSettingsAndStopsWhatIsGone) {
  AudioMixer mixer(kRate);
  AudioVoiceSync sync;
  const auto clip = Ramp(1000);
  AudioVoice v;
  v.id = 7;
  v.pcm = clip;
  v.time = 0.25;  // started a quarter second before the mixer heard of it
  sync.Sync({v}, mixer);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_NEAR(MixOne(mixer), 0.25f, 1e-4);

  v.volume = 0.5f;
  v.time = 0.0;  // the world's clock is not forced on a voice already playing
  sync.Sync({v}, mixer);
  EXPECT_NEAR(MixOne(mixer), 0.5f * 0.251f, 1e-4);

  v.paused = true;
  sync.Sync({v}, mixer);
  EXPECT_EQ(MixOne(mixer), 0.0f);

  AudioVoice other = v;
  other.id = 8;
  other.paused = false;
  other.volume = 1;
  sync.Sync({other}, mixer);  // 7 is gone, 8 is new
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_EQ(sync.Tracked(), 1);
  EXPECT_NEAR(MixOne(mixer), 0.0f, 1e-4) << "8 starts at its beginning";
  sync.StopAll(mixer);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioVoiceSync, AMixerThatFinishedFirstIsNotRestarted) {
  AudioMixer mixer(kRate);
  AudioVoiceSync sync;
  AudioVoice v;
  v.id = 1;
  v.pcm = Ramp(10);
  sync.Sync({v}, mixer);
  float out[40];
  mixer.Mix(out, 20);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  sync.Sync({v}, mixer);  // the world still lists it for a moment
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioVoiceSync, ASourcePlayingInTheWorldSoundsAndTheGlobalPauseHoldsIt) {
  World world;
  AudioMixer mixer(kRate);
  AudioVoiceSync sync;
  GameObject* go = GameObject::Create("Horn");
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  PcmBuffer tone;
  tone.sampleRate = kRate;
  tone.samples.assign(1000, 0.5f);
  source->clip = AudioClip::Create("tone", tone);
  source->loop = true;
  source->Play();
  world.Step(1.0f / 60.0f);
  AudioSystem& audio = world.GetSystem<AudioSystem>();
  sync.Sync(audio.Voices(), mixer);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_FLOAT_EQ(MixOne(mixer), 0.5f);

  AudioListener::pause = true;
  world.Step(1.0f / 60.0f);
  sync.Sync(audio.Voices(), mixer);
  EXPECT_EQ(MixOne(mixer), 0.0f);
  AudioListener::pause = false;

  source->Stop();
  world.Step(1.0f / 60.0f);
  sync.Sync(audio.Voices(), mixer);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine
