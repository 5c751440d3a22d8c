/*
 * Turns play, pause and seek calls on a component into operations on voices held by the current
 * world's AudioSystem. The source remembers only the id of its main voice, which Pause, UnPause
 * and the time methods act on. One-shots are found again only through their source, by Stop and
 * isPlaying.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"

namespace engine {

NAVAL_REFLECT(AudioSource) {
  r.Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("panStereo", &AudioSource::panStereo)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("music", &AudioSource::music);
  r.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  r.Method("Pause", &AudioSource::Pause).Method("UnPause", &AudioSource::UnPause);
}

namespace {
AudioSystem& Sound() { return World::Current().GetSystem<AudioSystem>(); }
}  // namespace

void AudioSource::StartMain() {
  AudioSystem& sound = Sound();
  // Ending the old voice first keeps a single main voice, so a restart does not layer the clip
  // over itself. Without a clip the old voice still ends.
  sound.StopVoice(voice_);
  voice_ = clip ? sound.Start(this, clip, 1, true) : 0;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('" + gameObject()->name + "')");
    return;
  }
  StartMain();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot was called with no clip ('" + gameObject()->name + "')");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('" + gameObject()->name + "')");
    return;
  }
  // The id is dropped, so pausing or seeking does not touch a one-shot. Passing false for main
  // also makes it end after one pass even when the source loops.
  Sound().Start(this, oneShot, volumeScale, false);
}

void AudioSource::Stop() {
  Sound().StopAll(this);
  voice_ = 0;
}

void AudioSource::Pause() { Sound().SetPaused(voice_, true); }
void AudioSource::UnPause() { Sound().SetPaused(voice_, false); }

bool AudioSource::isPlaying() const {
  // Asks by source, not by voice_, so a one-shot still counts while the main voice is paused.
  return Sound().AnyPlaying(this);
}

// After the clip has ended voice_ may still hold the old id; it matches no voice, and the time
// reads 0.
float AudioSource::time() const { return static_cast<float>(Sound().PlayTime(voice_)); }
void AudioSource::SetTime(float seconds) { Sound().SetPlayTime(voice_, seconds); }

void AudioSource::OnEnable() {
  // Calls StartMain directly, so a source without a clip stays silent and logs nothing.
  if (playOnAwake && clip) StartMain();
}

// Needed because the AudioSystem does not check whether a source is enabled when it advances
// voices.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
