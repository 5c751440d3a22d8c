// Sources over time: clip ends, loops, pitch, real time under a frozen game, the listener's global
// pause and resume, one-shots, and disabling.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// A one-world fixture plays sources in fixed 0.1 s frames and checks each result from two sides:
// what the source reports through isPlaying and time, and what the AudioSystem lists as voices for
// a mixer. A test makes a source on an object of its own, calls Play, runs frames and compares.
// The frame in which a sound starts leaves its time at 0, so hearing n frames takes n + 1 of them.
// The listener's pause and volume and the time scale are static state that reaches every source,
// whichever object it sits on.
constexpr float kFrame = 0.1f;

// At 1000 samples a second one sample lasts a millisecond, so Clip(0.5f) holds 500 of them and
// clip ends fall on whole frames of kFrame. The constant 0.1 level is enough because these tests
// check timing and volume, not sound content.
std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "tone") {
  PcmBuffer pcm;
  pcm.sampleRate = 1000;
  pcm.samples.assign(static_cast<size_t>(seconds * 1000), 0.1f);
  return AudioClip::Create(name, std::move(pcm));
}

class Sources : public ::testing::Test {
 protected:
  AudioSource* Make(const char* name, float seconds, bool playOnAwake = false) {
    GameObject* go = GameObject::Create(name);
    // Added asleep so the clip is in place before the source wakes.
    auto* s = go->AddComponent<AudioSource>();
    // Written for each source because one left at its default starts when its object becomes
    // active, which the disabling test below relies on.
    s->playOnAwake = playOnAwake;
    s->clip = Clip(seconds);
    return s;
  }
  AudioSystem& sound() { return World::Current().GetSystem<AudioSystem>(); }
  // Each test gets a new world, which is the current one while the test runs, so sound() reaches
  // this world's system and no voice carries over from another test.
  World world;
};
}  // namespace

TEST_F(Sources, PlayRunsToTheClipEndUnlessLoopingAndKeepsRealTime) {
  // The frames count starts after the frame that begins playback, and time is the expected
  // position in the clip in seconds, 0 once it has ended.
  struct Case {
    const char* name;
    float clip;
    bool loop;
    float pitch;
    float timeScale;
    int frames;
    bool playing;
    float time;
  };
  // The expected position is frames x 0.1 x pitch: half pitch gives 10 x 0.1 x 0.5 = 0.5. Past the
  // end, a loop subtracts the clip length, 1.3 - 1.0 = 0.3, while a plain clip stops and reads 0.
  // The time scale has no part in it.
  const std::vector<Case> cases = {
      {"halfway", 1.0f, false, 1, 1, 5, true, 0.5f},
      {"ends at the clip's end", 1.0f, false, 1, 1, 10, false, 0},
      {"a frozen game still hears it", 1.0f, false, 1, 0, 5, true, 0.5f},
      {"double pitch ends twice as soon", 1.0f, false, 2, 1, 5, false, 0},
      {"half pitch", 1.0f, false, 0.5f, 1, 10, true, 0.5f},
      {"a loop wraps around", 1.0f, true, 1, 1, 13, true, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* s = Make("src", c.clip);
    s->loop = c.loop;
    s->pitch = c.pitch;
    Time::SetTimeScale(c.timeScale);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    world.Run(1, kFrame);
    EXPECT_NEAR(s->time(), 0, 1e-6) << "the frame it starts in is the mixer's time 0";
    world.Run(c.frames, kFrame);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 1e-3);
    Time::SetTimeScale(1);
    // Every row reuses the name "src". Find skips inactive objects, so deactivating this one also
    // lets the next row's Find reach its own object.
    GameObject::Find("src")->SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(sound().VoiceCount(), 0) << "deactivating the object stops it";
  }
}

TEST_F(Sources, ADeferredClipIsTimedWithoutItsSamplesUntilAMixerAsks) {
  int made = 0;
  // The clip announces 1000 mono frames at 1000 Hz, so its length of 1 s is known before the
  // callback has run. The counter shows when, and how often, the samples are really made.
  auto clip = AudioClip::CreateDeferred("later", 1000, 1, 1000, [&made] {
    ++made;
    PcmBuffer pcm;
    pcm.sampleRate = 1000;
    pcm.samples.assign(1000, 0.1f);
    return pcm;
  });
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  AudioSource* s = Make("src", 1);
  s->clip = clip;
  s->Play();
  // One frame to start and five to play put it at 0.5 s; the five frames run further down bring it
  // to exactly 1.0 s, its end.
  world.Run(6, kFrame);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(made, 0) << "playing without a mixer makes no samples";
  // Asking for the voices is what a mixer does, and it is this call that makes the samples. The
  // second call below must reuse them.
  const std::vector<AudioVoice> voices = sound().Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].pcm->FrameCount(), 1000);
  sound().Voices();
  EXPECT_EQ(made, 1) << "made once";
  world.Run(5, kFrame);
  EXPECT_FALSE(s->isPlaying()) << "ends at the announced length";

  const auto loaded = Assets::Load<AudioClip>("cannon_boom");
  ASSERT_TRUE(loaded);
  // The left side is the announced count and the right side the count really made. If they
  // differed, the source would end before or after its sound does.
  EXPECT_EQ(loaded->samples(), loaded->pcm()->FrameCount()) << "a built-in effect's announced length is its made one";
}

TEST_F(Sources, GlobalPauseHoldsEverySourceAndResumesWhereItStopped) {
  AudioSource* music = Make("music", 10);
  AudioSource* jingle = Make("jingle", 10);
  AudioSource* ui = Make("ui", 10);
  // The one source that opts out of the listener's pause; it serves as the moving reference while
  // the others are held.
  ui->ignoreListenerPause = true;
  music->Play();
  jingle->Play();
  ui->Play();
  world.Run(6, kFrame);  // one frame to start, five to play: 0.5 s in
  ASSERT_NEAR(music->time(), 0.5, 1e-3);

  AudioListener::pause = true;
  AudioSource* late = Make("late", 10);
  late->Play();
  // Twenty frames are 2 s, so the ui source goes from 0.5 to 2.5 while the held ones stay at 0.5.
  world.Run(20, kFrame);
  for (AudioSource* s : {music, jingle}) {
    EXPECT_TRUE(s->isPlaying()) << "still playing, only held";
    EXPECT_NEAR(s->time(), 0.5, 1e-3);
  }
  EXPECT_NEAR(late->time(), 0, 1e-6) << "a sound started during the pause waits";
  EXPECT_NEAR(ui->time(), 2.5, 1e-3) << "sources that ignore the pause go on";
  for (const AudioVoice& v : sound().Voices()) EXPECT_EQ(v.paused, v.source != ui->id()) << "the mixer hears it too";

  AudioListener::pause = false;
  // Five frames add 0.5 s to each source. The late one gets all of it because its starting frame
  // already passed during the pause.
  world.Run(5, kFrame);
  EXPECT_NEAR(music->time(), 1.0, 1e-3);
  EXPECT_NEAR(jingle->time(), 1.0, 1e-3);
  EXPECT_NEAR(late->time(), 0.5, 1e-3);
  for (const AudioVoice& v : sound().Voices()) EXPECT_FALSE(v.paused);
}

TEST_F(Sources, OwnPauseStopOneShotsAndRestartsAsTheMixerSeesThem) {
  AudioSource* s = Make("src", 2);
  s->Play();
  world.Run(3, kFrame);
  // The voice id is how a mixer tells one playback from another, so it is kept to compare with the
  // one after the restart.
  std::uint64_t first = sound().Voices().at(0).id;

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  world.Run(3, kFrame);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Three frames before the pause gave one to start and two to play, 0.2 s; the three paused
  // frames add nothing.
  EXPECT_NEAR(s->time(), 0.2, 1e-3) << "paused time does not count";

  s->Play();  // restart
  ASSERT_EQ(sound().VoiceCount(), 1);
  EXPECT_NE(sound().Voices().at(0).id, first) << "a restart is a new sound for the mixer";
  EXPECT_NEAR(s->time(), 0, 1e-6);

  s->PlayOneShot(Clip(0.3f, "shot"), 0.5f);
  // Set after the one-shot began, yet it still counts, because volumes are worked out when the
  // voices are read: 0.8 x 0.5 = 0.4 for the clip and 0.8 x 0.5 x 0.5 = 0.2 for the one-shot.
  s->volume = 0.8f;
  AudioListener::volume = 0.5f;
  ASSERT_EQ(sound().VoiceCount(), 2);
  EXPECT_FLOAT_EQ(sound().Voices()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(sound().Voices()[1].volume, 0.2f) << "source x one-shot scale x listener";
  s->mute = true;
  EXPECT_FLOAT_EQ(sound().Voices()[1].volume, 0.0f);

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(sound().VoiceCount(), 0) << "Stop ends the one-shots too";

  s->PlayOneShot(Clip(0.3f, "shot"));
  EXPECT_TRUE(s->isPlaying()) << "a one-shot alone counts as playing";
  // One frame to start and four to play reach 0.4 s, past the 0.3 s shot.
  world.Run(5, kFrame);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, DisablingStopsAndPlayOnAwakePlaysOnEveryEnable) {
  LogCapture log;
  // Quiet does not hide lines from LogCapture. The setting is global, so it is put back at the
  // end.
  Log::SetQuiet(true);
  GameObject* go = GameObject::Create("engine");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = Clip(5);
  s->loop = true;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Has("Can not play a disabled audio source ('engine')"));

  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake starts it when it becomes active";
  // This brings the clip to 0.3 s, so the time of 0 after re-enabling proves a restart and not a
  // continuation.
  world.Run(4, kFrame);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(sound().VoiceCount(), 0);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0, 1e-6) << "from the start again";
  Log::SetQuiet(false);
}

TEST_F(Sources, PositionedSoundsFadeWithDistanceAndPanTowardTheirSide) {
  GameObject* ears = GameObject::Create("ears");
  ears->AddComponent<AudioListener>();
  AudioSource* s = Make("buoy", 5);
  s->spatialBlend = 1;
  s->minDistance = 2;
  s->transform()->SetPosition({8, 0, 0});  // to the listener's right
  s->Play();
  // No frame runs between Play and this read: position and volume are taken at the moment of
  // asking. The volume is minDistance over distance, 2 / 8 = 0.25, and straight to the right is a
  // pan of 1.
  AudioVoice v = sound().Voices().at(0);
  EXPECT_NEAR(v.volume, 2.0f / 8.0f, 1e-5);
  EXPECT_NEAR(v.pan, 1, 1e-5);
  s->spatialBlend = 0;
  EXPECT_NEAR(sound().Voices().at(0).volume, 1, 1e-5) << "a flat sound ignores the distance";
}
