/*
 * Mixes many PCM clips into one interleaved stereo float stream from a fixed pool of voice slots.
 * Play claims a slot and returns a handle of index and generation; the per-voice calls resolve
 * that handle through Find and do nothing, or return false or zero, once it is stale. Mix
 * resamples each running voice into the block, advances its position, frees voices that ran out,
 * then applies a limiter whose gain carries over to the next block.
 */
#include "engine/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The finite check comes first because std::clamp passes NaN through; infinity therefore gives
// silence, not full volume.
float ClampVolume(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }
// The positive lower bound keeps playback moving forward, so a clip that doesn't loop still
// reaches its end.
float ClampPitch(float p) { return std::clamp(std::isfinite(p) ? p : 1.0f, 0.01f, 8.0f); }
float ClampPan(float p) { return std::clamp(std::isfinite(p) ? p : 0.0f, -1.0f, 1.0f); }
}  // namespace

// At least 1 for both: the rate is a divisor in Mix, and Play needs a slot to work with.
AudioMixer::AudioMixer(int outputRate, int maxVoices)
    : outputRate_(std::max(outputRate, 1)), voices_(static_cast<std::size_t>(std::max(maxVoices, 1))) {}

// A slot is reused under a new generation, so a handle to its earlier sound fails here instead of
// controlling the new one.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) {
  if (h.IsNone() || h.index >= voices_.size()) return nullptr;
  Voice& v = voices_[h.index];
  return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) const { return const_cast<AudioMixer*>(this)->Find(h); }

void AudioMixer::Release(Voice& v) {
  v.active = false;
  v.clip.reset();
}

VoiceHandle AudioMixer::Play(std::shared_ptr<const PcmBuffer> clip, const VoiceSettings& settings) {
  if (!clip || clip->FrameCount() == 0 || clip->sampleRate <= 0 || clip->channels < 1 || clip->channels > 2) return {};
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.active) {
      slot = &v;
      break;
    }
  // With no slot free, the longest-running voice that doesn't loop is cut off, even if paused. If
  // all of them loop, the new sound is dropped.
  if (!slot) {
    for (Voice& v : voices_)
      if (!v.settings.loop && (!slot || v.startedAt < slot->startedAt)) slot = &v;
    if (!slot) return {};
    Release(*slot);
  }
  slot->clip = std::move(clip);
  slot->settings = settings;
  slot->settings.volume = ClampVolume(settings.volume);
  slot->settings.pitch = ClampPitch(settings.pitch);
  slot->settings.pan = ClampPan(settings.pan);
  slot->position = 0;
  slot->startedAt = ++started_;
  slot->active = true;
  // Zero is skipped on wraparound, so no returned handle carries generation 0.
  ++slot->generation;
  if (slot->generation == 0) ++slot->generation;
  return {static_cast<std::uint32_t>(slot - voices_.data()), slot->generation};
}

void AudioMixer::Stop(VoiceHandle voice) {
  if (Voice* v = Find(voice)) Release(*v);
}

void AudioMixer::StopAll() {
  for (Voice& v : voices_)
    if (v.active) Release(v);
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

void AudioMixer::SetVolume(VoiceHandle voice, float volume) {
  if (Voice* v = Find(voice)) v->settings.volume = ClampVolume(volume);
}
void AudioMixer::SetPitch(VoiceHandle voice, float pitch) {
  if (Voice* v = Find(voice)) v->settings.pitch = ClampPitch(pitch);
}
void AudioMixer::SetPan(VoiceHandle voice, float pan) {
  if (Voice* v = Find(voice)) v->settings.pan = ClampPan(pan);
}
void AudioMixer::SetLoop(VoiceHandle voice, bool loop) {
  if (Voice* v = Find(voice)) v->settings.loop = loop;
}
void AudioMixer::SetPaused(VoiceHandle voice, bool paused) {
  if (Voice* v = Find(voice)) v->settings.paused = paused;
}

// Seconds within the clip at its own sample rate, whatever the pitch.
double AudioMixer::Position(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v ? v->position / v->clip->sampleRate : 0.0;
}

void AudioMixer::SetPosition(VoiceHandle voice, double seconds) {
  Voice* v = Find(voice);
  if (!v || !std::isfinite(seconds)) return;
  const double frames = static_cast<double>(v->clip->FrameCount());
  double at = std::max(seconds, 0.0) * v->clip->sampleRate;
  // Seeking to 3 s in a 2 s clip lands at 1 s when looping; otherwise it stops at the end, and the
  // next Mix that runs the voice frees it.
  at = v->settings.loop ? std::fmod(at, frames) : std::min(at, frames);
  v->position = at;
}

void AudioMixer::SetAllPaused(bool paused) { allPaused_ = paused; }
void AudioMixer::SetMasterVolume(float volume) { master_ = ClampVolume(volume); }

int AudioMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  // Positions and limiter gain stay as they were, so sounds resume where they stopped.
  if (allPaused_) return;
  for (Voice& v : voices_) {
    if (!v.active || v.settings.paused) continue;
    const PcmBuffer& clip = *v.clip;
    const int count = clip.FrameCount(), ch = clip.channels;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1.5 into 44100 Hz advances 0.75.
    const double step = static_cast<double>(v.settings.pitch) * clip.sampleRate / outputRate_;
    const float gain = v.settings.volume * master_;
    // Pan only lowers the opposite side: 0.5 gives left 0.5 and right 1; centre leaves both full.
    const float left = gain * std::min(1.0f, 1.0f - v.settings.pan), right = gain * std::min(1.0f, 1.0f + v.settings.pan);
    const auto sample = [&](int frame, int channel) -> float {
      // Interpolation reads one frame past the last: a loop blends into its first frame, a
      // one-shot into silence.
      if (frame >= count) {
        if (!v.settings.loop) return 0.0f;
        frame %= count;
      }
      return clip.samples[static_cast<std::size_t>(frame) * ch + static_cast<std::size_t>(std::min(channel, ch - 1))];
    };
    for (int i = 0; i < frames; ++i) {
      if (v.position >= count) {
        if (!v.settings.loop) {
          // May free the clip, so the loop must end without touching it again.
          Release(v);
          break;
        }
        v.position = std::fmod(v.position, static_cast<double>(count));
      }
      const int f0 = static_cast<int>(v.position);
      const float t = static_cast<float>(v.position - f0);
      const float l = sample(f0, 0) + (sample(f0 + 1, 0) - sample(f0, 0)) * t;
      const float r = ch == 1 ? l : sample(f0, 1) + (sample(f0 + 1, 1) - sample(f0, 1)) * t;
      out[i * 2] += l * left;
      out[i * 2 + 1] += r * right;
      v.position += step;
    }
  }
  // Many loud sounds at once: turn the whole block down at once so its peak stays under the
  // ceiling, and let the gain recover slowly afterwards, so the sum never clips and never pumps.
  constexpr float kCeiling = 1.0f;
  float peak = 0;
  for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::abs(out[i]));
  const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
  // Recovers 2.0 of gain per second of output: from 0.5 back to 1 takes a quarter of a second.
  const float recovered = std::min(1.0f, limiterGain_ + static_cast<float>(frames) * 2.0f / static_cast<float>(outputRate_));
  const float from = limiterGain_, to = std::min(wanted, recovered);
  // Falling gain takes effect for the whole block (the peak may be its first sample); rising gain
  // glides across it.
  const bool falling = to < from;
  for (int i = 0; i < frames; ++i) {
    // Using i + 1 makes the last frame land exactly on the gain stored for the next block.
    const float g = falling ? to : from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    out[i * 2] = std::clamp(out[i * 2] * g, -1.0f, 1.0f);
    out[i * 2 + 1] = std::clamp(out[i * 2 + 1] * g, -1.0f, 1.0f);
  }
  limiterGain_ = to;
}

}  // namespace engine
