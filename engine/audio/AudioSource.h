#pragma once
// A sound emitter on an object: one main voice (Play) plus any number of fire-and-forget one-shots.
//
// Scene keys and defaults:
//   "clip": name of an AudioClip (none)      "playOnAwake": play each time it becomes enabled (true)
//   "loop": (false)   "mute": (false)   "volume": 0..1 (1)   "pitch": playback rate, 1 normal (1)
//   "panStereo": -1 left .. 1 right (0)   "spatialBlend": 0 flat .. 1 positioned in 3D (0)
//   "minDistance" (1), "maxDistance" (500): world units of the 3D fade
//   "ignoreListenerPause": keeps playing under AudioListener::pause (false)
//   "music": counts as music for the player's music volume; every other source is an effect (false)
//
// Time: sounds run on real time (a time scale of 0 does not stop them; AudioListener::pause does),
// scaled by pitch. Headless, the AudioSystem advances the play time every frame and ends a voice at
// the clip's end unless it loops. Disabling the component (or its object) stops every voice.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
  NAVAL_COMPONENT(AudioSource, Component)

 public:
  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = true;
  bool loop = false;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  float panStereo = 0;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  bool ignoreListenerPause = false;
  bool music = false;

  // Starts `clip` from the beginning (restarts it if it is already playing). A disabled source
  // refuses with a warning line; no clip does nothing.
  void Play();
  // Plays `oneShot` once on top of whatever plays, at volume x volumeScale; Stop ends it too.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Ends the main voice and every one-shot.
  void Stop();
  // Holds the main voice where it is; UnPause goes on from there.
  void Pause();
  void UnPause();

  // True while the main voice or a one-shot plays (also while the global pause holds it); false after
  // Pause, Stop or the clip's end.
  bool isPlaying() const;
  // Seconds into the main voice's clip (0 when it does not play); SetTime jumps within the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartMain();
  std::uint64_t voice_ = 0;  // the main voice in the AudioSystem (0: none)
};

}  // namespace engine
