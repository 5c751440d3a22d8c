#pragma once
// Desktop front end: mirrors the world's sound voices (AudioSystem::Voices) into the mixer once a
// frame: a voice the mixer has not seen starts where the world says it is, a voice that is gone
// stops, the rest take the world's volume, pitch, pan, loop and pause.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/desktop/AudioMixer.h"

namespace engine {

class AudioVoiceSync {
 public:
  // Call with the mixer locked (SdlAudioOutput::WithMixer).
  void Sync(const std::vector<AudioVoice>& voices, AudioMixer& mixer);
  // Stops every voice this has started (the world went away).
  void StopAll(AudioMixer& mixer);
  int Tracked() const { return static_cast<int>(playing_.size()); }

 private:
  std::unordered_map<std::uint64_t, VoiceHandle> playing_;
};

}  // namespace engine
