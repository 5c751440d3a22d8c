/*
 * Makes audio clips from WAV files, built-in effects or samples supplied in code. The loader
 * registered with Assets tries the file first and then the effect of that name. Rate, channels and
 * frame count are stored beside the samples, so timing questions are answered without producing
 * deferred ones.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/procedural/SoundEffects.h"

namespace engine {
namespace {
constexpr int kEffectRate = 48000;  // samples per second of the built-in effects

std::shared_ptr<Asset> LoadClip(const std::string& name) {
  auto path = AssetFiles::PathFor("AudioClip", "audio", name);
  if (!path) return nullptr;
  std::filesystem::path file = *path;
  // Appends instead of replacing the extension: "shot" becomes "shot.wav" and "a.b" becomes
  // "a.b.wav".
  if (file.extension() != ".wav") file += ".wav";
  // With an error code, a failed existence check does not throw but counts as no file.
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    PcmBuffer pcm;
    std::string error;
    if (!ReadWavFile(file, pcm, error)) {
      Log::Error("AudioClip \"" + name + "\" (" + file.string() + "): " + error);
      // A file that exists but cannot be read ends the load; it does not fall back to a built-in
      // effect.
      return nullptr;
    }
    return AudioClip::Create(name, std::move(pcm));
  }
  if (auto effect = SoundEffectFromName(name)) {
    const SoundEffect e = *effect;
    // The frame count is given up front and must equal what the synthesis later returns, since
    // length and looping are timed from it.
    return AudioClip::CreateDeferred(name, kEffectRate, 1, SoundEffectFrameCount(e, kEffectRate),
                                     [e] { return SynthesizeSoundEffect(e, kEffectRate); });
  }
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
  clip->sampleRate_ = pcm.sampleRate;
  clip->channels_ = pcm.channels;
  clip->frames_ = pcm.FrameCount();
  // The move comes last because the lines above still read pcm.
  clip->pcm_.Set(std::move(pcm));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int sampleRate, int channels, int frames,
                                                     std::function<PcmBuffer()> make) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels;
  clip->frames_ = frames;
  clip->pcm_.SetMaker(std::move(make));
  return clip;
}

const std::shared_ptr<const PcmBuffer>& AudioClip::pcm() const { return pcm_.Get(); }

float AudioClip::length() const { return static_cast<float>(duration()); }
double AudioClip::duration() const {
  // The cast avoids integer division: 24000 frames at 48000 per second last 0.5 s, not 0.
  return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
}

}  // namespace engine
