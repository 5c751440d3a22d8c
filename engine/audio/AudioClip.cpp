#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/procedural/SoundEffects.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadClip(const std::string& name) {
  auto path = AssetFiles::PathFor("AudioClip", "audio", name);
  if (!path) return nullptr;
  std::filesystem::path file = *path;
  if (file.extension() != ".wav") file += ".wav";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    PcmBuffer pcm;
    std::string error;
    if (!ReadWavFile(file, pcm, error)) {
      Log::Error("AudioClip \"" + name + "\" (" + file.string() + "): " + error);
      return nullptr;
    }
    return AudioClip::Create(name, std::move(pcm));
  }
  if (auto effect = SoundEffectFromName(name)) return AudioClip::Create(name, SynthesizeSoundEffect(*effect));
  return nullptr;  // Assets reports it as not found, naming the clip
}

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(AudioClip::AssetTypeName(), &LoadClip);
  return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmBuffer pcm) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->pcm_ = std::make_shared<const PcmBuffer>(std::move(pcm));
  return clip;
}

float AudioClip::length() const { return static_cast<float>(pcm_->Duration()); }
int AudioClip::frequency() const { return pcm_->sampleRate; }
int AudioClip::channels() const { return pcm_->channels; }
int AudioClip::samples() const { return pcm_->FrameCount(); }

}  // namespace engine
