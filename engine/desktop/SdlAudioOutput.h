#pragma once
// Desktop backend: SDL2 audio output feeding an AudioMixer from SDL's audio thread.
// Covers: opening the default device (48 kHz float stereo asked, whatever SDL grants used), falling
// back to SDL's silent dummy driver when no device opens (servers, CI, machines without sound), and
// safe access to the mixer from the game thread.
// Lacks: choosing a device, device hot-plug, recording.
#include <memory>
#include <string>
#include <utility>

#include "engine/desktop/AudioMixer.h"

namespace engine {

class SdlAudioOutput {
 public:
  // Opens the default output, or else the dummy driver (logging one warning with the reason). Returns
  // none only when even the dummy driver fails, with the reason in `error`.
  static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Runs `f(mixer)` while SDL's audio thread is held off the mixer, so the two never touch it at once.
  template <class F>
  decltype(auto) WithMixer(F&& f) {
    Lock lock(*this);
    return std::forward<F>(f)(mixer_);
  }

  std::string DriverName() const;  // "alsa", "pulseaudio", "dummy", ...
  bool IsSilent() const;           // true on the dummy driver
  int SampleRate() const;

 private:
  struct Lock {
    explicit Lock(SdlAudioOutput& o);
    ~Lock();
    SdlAudioOutput& output;
  };
  SdlAudioOutput(unsigned device, int rate, std::string driver);
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned device_;
  std::string driver_;
  AudioMixer mixer_;
};

}  // namespace engine
