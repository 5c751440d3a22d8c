// Desktop backend: SDL2 audio device and its callback.
#include "engine/desktop/SdlAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The sound libraries under SDL (ALSA above all) print their own lines straight to stderr while
// they look for a device, a dozen of them on a machine without one. The game says in one line of its
// own what it found, so their start-up chatter is sent to /dev/null for the moment it lasts.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Opens a device on whichever driver SDL has initialised; 0 on failure.
SDL_AudioDeviceID OpenDevice(void* self, void (*callback)(void*, Uint8*, int), SDL_AudioSpec* obtained) {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms per callback
  want.callback = callback;
  want.userdata = self;
  // Rate may change (the mixer resamples); SDL converts format and channels for us.
  return SDL_OpenAudioDevice(nullptr, 0, &want, obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(unsigned device, int rate, std::string driver)
    : device_(device), driver_(std::move(driver)), mixer_(rate) {}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
  // The callback needs the object's address before the device exists, so build it first and patch in
  // the device id; the device stays paused (silent, callback not called) until then.
  auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0, 48000, ""));
  SDL_AudioSpec got{};
  SDL_AudioDeviceID device = 0;
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = OpenDevice(output.get(), &SdlAudioOutput::Callback, &got);
      if (!device) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    } else {
      why = SDL_GetError();
    }
  }
  if (!device) {
    Log::Warning("sound: no audio device (" + why + "), playing silently");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("sound: even the dummy audio driver fails: ") + SDL_GetError();
      return nullptr;
    }
    device = OpenDevice(output.get(), &SdlAudioOutput::Callback, &got);
    if (!device) {
      if (error) *error = std::string("sound: even the dummy audio driver fails: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
  }
  output->device_ = device;
  output->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  output->mixer_ = AudioMixer(got.freq > 0 ? got.freq : 48000);
  SDL_PauseAudioDevice(device, 0);
  return output;
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  // SDL holds the device lock around this call: the game thread's WithMixer waits meanwhile.
  output->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

SdlAudioOutput::Lock::Lock(SdlAudioOutput& o) : output(o) { SDL_LockAudioDevice(o.device_); }
SdlAudioOutput::Lock::~Lock() { SDL_UnlockAudioDevice(output.device_); }

std::string SdlAudioOutput::DriverName() const { return driver_; }
bool SdlAudioOutput::IsSilent() const { return driver_ == "dummy"; }
int SdlAudioOutput::SampleRate() const { return mixer_.OutputRate(); }

}  // namespace engine
