#pragma once
// The game's sound effects, made by code rather than recorded: each generator returns a mono buffer,
// the same every time (fixed noise seed), peaking a little under full scale.
//   CannonBoom     ~1.4 s  deep thump with a noisy blast
//   Explosion      ~2.2 s  rumbling blast with crackle
//   MissileWhoosh  ~1.2 s  swelling band of rushing air
//   Click          ~0.05 s UI button tick
//   JingleWin      ~1.6 s  rising major arpeggio
//   JingleLose     ~1.9 s  falling minor phrase
//   CountdownBeep  ~0.18 s short 880 Hz tone
//   EngineHum      2.0 s   low engine drone that loops without a seam
//   Splash         ~0.9 s  water splash with bubbles
//   RobotStep      ~0.45 s heavy metal footfall: a thud and a clank
//   Transformation ~1.9 s  servos whining up, latches clunking home
//   MusicMenu      16 s    calm theme in A minor for the menus, loops without a seam
//   MusicLevel     12 s    driving battle theme (bass, drums, horn line), loops without a seam
// Music peaks at half scale, so it sits under the effects and the mix keeps its headroom.
#include <optional>
#include <string_view>

#include "engine/procedural/PcmBuffer.h"

namespace engine {

enum class SoundEffect {
  CannonBoom, Explosion, MissileWhoosh, Click, JingleWin, JingleLose, CountdownBeep, EngineHum, Splash,
  RobotStep, Transformation, MusicMenu, MusicLevel
};

inline constexpr SoundEffect kAllSoundEffects[] = {
    SoundEffect::CannonBoom, SoundEffect::Explosion,  SoundEffect::MissileWhoosh,
    SoundEffect::Click,      SoundEffect::JingleWin,  SoundEffect::JingleLose,
    SoundEffect::CountdownBeep, SoundEffect::EngineHum, SoundEffect::Splash,
    SoundEffect::RobotStep,  SoundEffect::Transformation, SoundEffect::MusicMenu, SoundEffect::MusicLevel};

// sampleRate: samples per second (clamped to 8000..192000).
PcmBuffer SynthesizeSoundEffect(SoundEffect effect, int sampleRate = 48000);

// The frames (samples) SynthesizeSoundEffect makes for the effect, without making them.
int SoundEffectFrameCount(SoundEffect effect, int sampleRate = 48000);

// True for effects meant to be played looped (their end joins their start smoothly).
bool IsLoopingSoundEffect(SoundEffect effect);

// Clip names for data files: "cannon_boom", "explosion", "missile_whoosh", "click", "jingle_win",
// "jingle_lose", "countdown_beep", "engine_hum", "splash", "robot_step", "transformation",
// "music_menu", "music_level".
std::string_view SoundEffectName(SoundEffect effect);
std::optional<SoundEffect> SoundEffectFromName(std::string_view name);

}  // namespace engine
