#include "engine/desktop/AudioVoiceSync.h"

#include <unordered_set>

namespace engine {

void AudioVoiceSync::Sync(const std::vector<AudioVoice>& voices, AudioMixer& mixer) {
  std::unordered_set<std::uint64_t> seen;
  for (const AudioVoice& v : voices) {
    seen.insert(v.id);
    const auto it = playing_.find(v.id);
    if (it == playing_.end()) {
      const VoiceHandle h = mixer.Play(v.pcm, {v.volume, v.pitch, v.pan, v.loop, v.paused});
      if (v.time > 0) mixer.SetPosition(h, v.time);
      // Remembered even when the mixer had no room, so the sound is not retried every frame.
      playing_.emplace(v.id, h);
      continue;
    }
    // A voice the mixer finished a moment before the world's clock did stays finished.
    const VoiceHandle h = it->second;
    mixer.SetVolume(h, v.volume);
    mixer.SetPitch(h, v.pitch);
    mixer.SetPan(h, v.pan);
    mixer.SetLoop(h, v.loop);
    mixer.SetPaused(h, v.paused);
  }
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (!seen.count(it->first)) {
      mixer.Stop(it->second);
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioVoiceSync::StopAll(AudioMixer& mixer) {
  for (auto& [id, h] : playing_) mixer.Stop(h);
  playing_.clear();
}

}  // namespace engine
