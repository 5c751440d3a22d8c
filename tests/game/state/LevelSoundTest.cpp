// What a level sounds like from the speakers: the world's voices mixed each frame by the desktop's
// mixer, as the sound device gets them. Music plays under the level, the effects have a place left
// or right of the listener, and the sum never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "engine/desktop/AudioMixer.h"
#include "engine/desktop/AudioVoiceSync.h"
#include "engine/render/Camera.h"
#include "game/naval/SoundManager.h"

namespace level_test {
namespace {

constexpr int kRate = 48000;

struct Loudness {
  double left = 0, right = 0;  // root mean square
  float peak = 0;
};

Loudness Measure(const std::vector<float>& stereo) {
  Loudness l;
  double sl = 0, sr = 0;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    sl += stereo[2 * i] * stereo[2 * i];
    sr += stereo[2 * i + 1] * stereo[2 * i + 1];
    l.peak = std::max({l.peak, std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1])});
  }
  if (frames) {
    l.left = std::sqrt(sl / static_cast<double>(frames));
    l.right = std::sqrt(sr / static_cast<double>(frames));
  }
  return l;
}

class LevelSound : public LevelFlow {
 protected:
  // Runs the level for `seconds`, mixing what each frame sounds like.
  std::vector<float> Listen(float seconds) {
    std::vector<float> out;
    const int perFrame = static_cast<int>(kRate * kStep);
    std::vector<float> buffer(static_cast<size_t>(2 * perFrame));
    for (int f = 0; f < static_cast<int>(seconds / kStep + 0.5f); ++f) {
      Frames(1);
      sync.Sync(world.GetSystem<engine::AudioSystem>().Voices(), mixer);
      mixer.Mix(buffer.data(), perFrame);
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
  }

  // The clip names of the voices that sound now.
  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const engine::AudioVoice& v : world.GetSystem<engine::AudioSystem>().Voices())
      if (auto* source = dynamic_cast<engine::AudioSource*>(engine::Object::Resolve(v.source));
          source && source->clip && !v.paused)
        names.push_back(source->clip->name);
    return names;
  }

  engine::AudioMixer mixer{kRate};
  engine::AudioVoiceSync sync;
};

TEST_F(LevelSound, MusicPlaysUnderTheLevelAndTheMixNeverClips) {
  Play(2, 0, 1);
  StartPlaying();
  const Loudness mix = Measure(Listen(4));
  const std::vector<std::string> playing = Playing();
  EXPECT_NE(std::find(playing.begin(), playing.end(), "music_level"), playing.end()) << "the level's own music";
  EXPECT_GT(mix.left, 0.01);
  EXPECT_GT(mix.right, 0.01);
  EXPECT_LE(mix.peak, 1.0f);
}

// A blast to the listener's right is louder in the right speaker, one to the left in the left, one
// far off quieter than one close by.
TEST_F(LevelSound, EffectsPanAndFadeWithTheirPlaceFromTheListener) {
  Play(2, 0, 1);
  StartPlaying();
  Listen(0.5f);
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_TRUE(sounds && sounds->blast);
  const engine::Transform* ears = engine::Camera::main()->transform();
  auto blastAt = [&](engine::Vector3 offset) {
    mixer.StopAll();
    sounds->PlayEffectAt(sounds->blast.get(), ears->position() + offset);
    return Measure(Listen(0.5f));
  };
  // Only the blast: the level's own hum and music would hide the difference between the speakers.
  for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
    if (s != sounds->blast.get()) s->mute = true;
  const Loudness right = blastAt(ears->right() * 40);
  const Loudness left = blastAt(ears->right() * -40);
  const Loudness far = blastAt(ears->right() * 800);
  EXPECT_GT(right.right, 2 * right.left);
  EXPECT_GT(left.left, 2 * left.right);
  EXPECT_LT(far.right, right.right / 4);
  EXPECT_LE(std::max(right.peak, left.peak), 1.0f);
}

}  // namespace
}  // namespace level_test
