#pragma once
// The world's sound service: owns every voice the sources start, advances their play time each frame
// (after LateUpdate, on real time x pitch, held by pauses) and ends them at the clip's end unless they
// loop. Headless this is the whole of audio; the desktop front end mirrors Voices() into its mixer.
//
// Backend contract (read once per frame, after the world's Step):
//   - a voice whose `id` the mixer has not seen yet: start it at `time` seconds into `pcm`;
//   - an id that is gone from the list: stop that sound;
//   - for the rest: apply volume, pitch, pan, loop and paused as listed (volume already includes
//     mute, the one-shot scale, the music or effects volume, AudioListener::volume and the 3D
//     distance fade; paused includes the
//     global pause).
// Ids are never reused, so a restarted sound (Play on a playing source) shows up as a new id.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/procedural/PcmBuffer.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioListener;
class Transform;

struct AudioVoice {
  std::uint64_t id = 0;
  std::shared_ptr<const PcmBuffer> pcm;
  double time = 0;  // seconds into the clip
  float volume = 1;
  float pitch = 1;
  float pan = 0;    // -1 left .. 1 right
  bool loop = false;
  bool paused = false;
  ObjectId source;  // the AudioSource that started it
};

class AudioSystem final : public WorldSystem {
 public:
  void AfterLateUpdate(float dt) override;
  int Order() const override { return 100; }

  // The player's volumes, 0..1 (1): sources marked "music" and all the others. Applied to every
  // voice with the listener's volume.
  float musicVolume = 1;
  float effectsVolume = 1;

  // Every voice that exists now (playing or paused), with the settings of its source applied.
  std::vector<AudioVoice> Voices() const;
  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  // The first enabled listener in the loaded scenes (none: sounds are not positioned).
  AudioListener* listener() const;

  // ---- used by AudioSource ----
  std::uint64_t Start(AudioSource* source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool main);
  void StopAll(const AudioSource* source);
  void StopVoice(std::uint64_t id);
  // A voice of the source exists and is not held by its own Pause (the global pause does not count).
  bool AnyPlaying(const AudioSource* source) const;
  void SetPaused(std::uint64_t id, bool paused);
  double PlayTime(std::uint64_t id) const;  // seconds into the clip; 0 for no such voice
  void SetPlayTime(std::uint64_t id, double seconds);

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;  // its samples are made only when a mixer asks for them
    double length = 0;                      // seconds
    double time = 0;
    float volumeScale = 1;
    bool main = false;     // the source's Play voice (loops with the source's loop flag)
    bool paused = false;   // the source's own Pause
    bool fresh = true;     // started this frame: the mixer starts it at its beginning
  };
  AudioVoice Describe(const Entry& e, const Transform* ears) const;
  std::vector<Entry> voices_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
