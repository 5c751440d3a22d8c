/*
 * Holds the list of playing voices, advances their clocks once per frame and describes them for a
 * mixer. Sources add and remove entries by id or by owner, and AfterLateUpdate drops those that
 * have ended or lost their source. Voices combines each entry with its source's current settings,
 * so changes to volume or pan apply to sounds already playing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

std::uint64_t AudioSystem::Start(AudioSource* source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                 bool main) {
  if (!clip) return 0;
  Entry e;
  e.id = nextId_++;
  e.source = source;
  // The length must be read before the clip is moved away on the next line.
  e.length = clip->duration();
  e.clip = std::move(clip);
  e.volumeScale = volumeScale;
  e.main = main;
  voices_.push_back(std::move(e));
  return voices_.back().id;
}

void AudioSystem::StopAll(const AudioSource* source) {
  std::erase_if(voices_, [&](const Entry& e) { return e.source.get() == source; });
}

void AudioSystem::StopVoice(std::uint64_t id) {
  std::erase_if(voices_, [&](const Entry& e) { return e.id == id; });
}

// Only a voice's own pause counts here; one held by the listener's pause still reports as playing.
bool AudioSystem::AnyPlaying(const AudioSource* source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Entry& e) { return e.source.get() == source && !e.paused; });
}

void AudioSystem::SetPaused(std::uint64_t id, bool paused) {
  for (Entry& e : voices_)
    if (e.id == id) e.paused = paused;
}

double AudioSystem::PlayTime(std::uint64_t id) const {
  for (const Entry& e : voices_)
    if (e.id == id) return e.time;
  return 0;
}

void AudioSystem::SetPlayTime(std::uint64_t id, double seconds) {
  // Seeking past the end lands on the end, and the next advance then finishes the voice or wraps
  // it if it loops.
  for (Entry& e : voices_)
    if (e.id == id) e.time = std::clamp(seconds, 0.0, e.length);
}

void AudioSystem::AfterLateUpdate(float) {
  // Sound runs on the real clock: a frozen game (time scale 0) still hears its music; the listener's
  // pause is what holds it.
  const double dt = Time::unscaledDeltaTime();
  std::erase_if(voices_, [&](Entry& e) {
    AudioSource* src = e.source.get();
    if (!src) return true;
    // A fresh voice sits out one advance, so frame time from before it started is not counted
    // against it.
    if (e.fresh) {
      e.fresh = false;
      return false;
    }
    bool held = e.paused || (AudioListener::pause && !src->ignoreListenerPause);
    if (held) return false;
    const double length = e.length;
    // A negative pitch counts as 0: the voice stands still and does not run backwards.
    e.time += dt * std::max(0.0f, src->pitch);
    if (e.time < length) return false;
    // The remainder keeps loops in step: at 1.9 s of a 2 s clip, a 0.3 s step gives 2.2 and wraps
    // to 0.2. A clip of length 0 ends instead, as a remainder by zero is not a number.
    if (e.main && src->loop && length > 0) {
      e.time = std::fmod(e.time, length);
      return false;
    }
    return true;
  });
}

AudioListener* AudioSystem::listener() const {
  for (AudioListener* l : FindObjectsOfType<AudioListener>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

AudioVoice AudioSystem::Describe(const Entry& e, const Transform* ears) const {
  // The caller must have checked that the source still exists, as Voices does.
  const AudioSource& src = *e.source.get();
  AudioVoice v;
  v.id = e.id;
  // This is where a deferred clip has its samples made; advancing the clocks needs only the stored
  // length.
  v.pcm = e.clip->pcm();
  v.time = e.time;
  v.pitch = std::max(0.0f, src.pitch);
  v.loop = e.main && src.loop;
  v.paused = e.paused || (AudioListener::pause && !src.ignoreListenerPause);
  v.source = src.id();
  // volumeScale has a floor of 0 but no ceiling, so a one-shot at scale 2 can exceed a volume of
  // 1.
  float volume = src.mute ? 0 : Mathf::Clamp01(src.volume) * std::max(0.0f, e.volumeScale);
  float pan = Mathf::Clamp(src.panStereo, -1.0f, 1.0f);
  float blend = Mathf::Clamp01(src.spatialBlend);
  if (ears && blend > 0) {
    // Logarithmic fade past minDistance, held at its maxDistance value beyond that.
    Vector3 toSource = src.transform()->position() - ears->position();
    // The 0.01 floor keeps the division below away from zero.
    float minD = std::max(0.01f, src.minDistance);
    float d = std::clamp(toSource.magnitude(), minD, std::max(minD, src.maxDistance));
    // With minDistance 1 and a source 4 units away, full blend gives a quarter of the volume and a
    // blend of 0.5 gives 0.625.
    volume *= Mathf::Lerp(1, minD / d, blend);
    // The side is 1 directly to the right, -1 to the left and 0 ahead or behind. A source exactly
    // at the ears has no direction and is centred.
    float side = toSource.sqrMagnitude() > 0 ? Vector3::Dot(toSource.normalized(), ears->right()) : 0;
    pan = Mathf::Lerp(pan, side, blend);
  }
  v.volume = volume * Mathf::Clamp01(AudioListener::volume) * Mathf::Clamp01(src.music ? musicVolume : effectsVolume);
  v.pan = pan;
  return v;
}

std::vector<AudioVoice> AudioSystem::Voices() const {
  AudioListener* l = listener();
  // Without an active listener, distance and direction are left out and sources keep their flat
  // volume and pan.
  const Transform* ears = l ? l->transform() : nullptr;
  std::vector<AudioVoice> out;
  out.reserve(voices_.size());
  for (const Entry& e : voices_)
    if (e.source) out.push_back(Describe(e, ears));
  return out;
}

}  // namespace engine
