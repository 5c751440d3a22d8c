/*
 * Computes sound effects and two short music loops as mono samples, with no recorded material. A
 * generator creates a Synth whose silent buffer already has the effect's full length, fills or
 * adds to it sample by sample from sines, filtered noise and envelopes, and passes it to Finish
 * for the fade and the final level. Noise and filters carry state from one sample to the next, so
 * samples must be made in order. Lengths come from one table, which lets a clip be measured
 * without being made. Fixed noise seeds make the results repeatable.
 */
#include "engine/procedural/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Small deterministic white noise, so each effect sounds the same on every run.
class Noise {
 public:
  // Zero is replaced because shifting and xoring 0 gives 0 for ever.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The 32-bit state divided by 2^31 lies between 0 and 2, so taking off 1 centres it on zero.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  float Uniform() { return 0.5f * (Next() + 1.0f); }  // 0..1

 private:
  std::uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
 public:
  // Moves the output a fraction of the way towards the input. At 150 Hz and 48000 samples per
  // second that fraction is about 0.019. The cutoff may change from call to call, since the last
  // output is the sole state.
  float Step(float x, float cutoff, float sampleRate) {
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / sampleRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  float y_ = 0.0f;
};

// State-variable band-pass; centre in Hz, q > 0.5 narrows the band.
class BandPass {
 public:
  float Step(float x, float centre, float q, float sampleRate) {
    // Limiting the centre to a sixth of the sample rate keeps f at or below 2 * sin(pi / 6) = 1,
    // as this filter becomes unstable for large f. At 8000 samples per second a centre of 2300 Hz
    // is therefore lowered to about 1333 Hz.
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(centre, sampleRate / 6.0f) / sampleRate);
    // The order is part of the filter: the low part uses the previous band value, the high part
    // uses the new low one, and the band is updated last.
    low_ += f * band_;
    const float high = x - low_ - band_ / q;
    band_ += f * high;
    return band_;
  }

 private:
  float low_ = 0.0f, band_ = 0.0f;
};

// Each effect's length, which its generator fills: read alone, it tells a clip's length before
// (or without) its samples being made.
constexpr float Seconds(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::CannonBoom: return 1.4f;
    case SoundEffect::Explosion: return 2.2f;
    case SoundEffect::MissileWhoosh: return 1.2f;
    case SoundEffect::Click: return 0.05f;
    case SoundEffect::JingleWin: return 1.6f;
    case SoundEffect::JingleLose: return 1.9f;
    case SoundEffect::CountdownBeep: return 0.18f;
    case SoundEffect::EngineHum: return 2.0f;
    case SoundEffect::Splash: return 0.9f;
    case SoundEffect::RobotStep: return 0.45f;
    case SoundEffect::Transformation: return 1.9f;
    case SoundEffect::MusicMenu: return 16.0f;   // 4 bars of 4 beats at 60 bpm
    case SoundEffect::MusicLevel: return 12.0f;  // 24 beats at 120 bpm
  }
  // For a value outside the enumeration: zero length, hence zero frames.
  return 0.0f;
}

// The working buffer of one effect. It starts as silence, so generators can either assign samples
// or add layers to them.
struct Synth {
  PcmBuffer pcm;
  float rate;
  Synth(int sampleRate, SoundEffect effect) : rate(static_cast<float>(sampleRate)) {
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    pcm.samples.assign(Frames(effect, rate), 0.0f);
  }
  // Static and shared with SoundEffectFrameCount, so the announced count and the real buffer come
  // from the same formula. A fraction of a frame is dropped.
  static std::size_t Frames(SoundEffect effect, float rate) { return static_cast<std::size_t>(Seconds(effect) * rate); }
  std::size_t Size() const { return pcm.samples.size(); }
  float Time(std::size_t i) const { return static_cast<float>(i) / rate; }
};

// A straight rise from 0 to 1 that keeps a sound from starting with a jump. With `seconds` at 0 it
// returns 1 for t >= 0 without dividing.
float Attack(float t, float seconds) { return t >= seconds ? 1.0f : t / seconds; }

// Scales to the given peak and fades the last few milliseconds so no effect ends on a click.
PcmBuffer Finish(Synth& s, float peak = 0.9f, float fadeSeconds = 0.01f) {
  auto& x = s.pcm.samples;
  const std::size_t fade = std::min(x.size(), static_cast<std::size_t>(fadeSeconds * s.rate));
  // Counts back from the end: the last sample is multiplied by 0 and earlier ones by growing
  // fractions. With a fade of 0 the loop does not run, as the looping sounds need.
  for (std::size_t i = 0; i < fade; ++i) x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  float maxAbs = 0.0f;
  for (float v : x) maxAbs = std::max(maxAbs, std::abs(v));
  if (maxAbs > 0.0f) {
    for (float& v : x) v *= peak / maxAbs;
  }
  return std::move(s.pcm);
}

PcmBuffer CannonBoom(int sampleRate) {
  Synth s(sampleRate, SoundEffect::CannonBoom);
  Noise noise(0xC4A770u);
  LowPass blast, body;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    // The pitch drops from 108 Hz towards 38 Hz. Adding up the phase step by step keeps the wave
    // continuous while its frequency changes.
    phase += kTwoPi * (38.0f + 70.0f * std::exp(-t * 14.0f)) / s.rate;
    const float thump = std::sin(phase) * std::exp(-t * 3.5f);
    // The blast's cutoff falls from 1650 Hz towards 150 Hz as its volume decays, so it gets duller
    // as well as quieter.
    const float rush = blast.Step(noise.Next(), 150.0f + 1500.0f * std::exp(-t * 7.0f), s.rate) * std::exp(-t * 6.0f);
    const float rumble = body.Step(noise.Next(), 90.0f, s.rate) * std::exp(-t * 2.2f) * 2.0f;
    // tanh rounds off the loud start instead of cutting it flat, and Finish then sets the final
    // level.
    s.pcm.samples[i] = std::tanh(1.8f * Attack(t, 0.002f) * (thump + 1.6f * rush + rumble));
  }
  return Finish(s, 0.9f, 0.1f);
}

PcmBuffer Explosion(int sampleRate) {
  Synth s(sampleRate, SoundEffect::Explosion);
  // Sparks have their own generator, so changing how often they draw leaves the roar's noise as it
  // is.
  Noise noise(0xE8B105u), sparks(0x5BA4C5u);
  LowPass lp1, lp2, crackleLp;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float cutoff = 120.0f + 2200.0f * std::exp(-t * 2.8f);
    // Two low-passes in a row with the same cutoff cut the highs more steeply than one; the factor
    // 3 makes up for lost level.
    const float roar = lp2.Step(lp1.Step(noise.Next(), cutoff, s.rate), cutoff, s.rate) * 3.0f;
    phase += kTwoPi * 32.0f / s.rate;
    const float boom = std::sin(phase) * std::exp(-t * 3.0f);
    // Sparse crackles that thin out as the fire dies down.
    const float spark = sparks.Uniform() < 0.004f * std::exp(-t * 1.5f) ? sparks.Next() : 0.0f;
    // Taking the low-passed part away from the signal leaves the highs, so a spark is heard as a
    // sharp tick.
    const float crackle = (spark - crackleLp.Step(spark, 800.0f, s.rate)) * 2.5f;
    const float env = Attack(t, 0.004f) * std::exp(-t * 1.6f);
    s.pcm.samples[i] = std::tanh(1.5f * (env * (roar + crackle) + boom));
  }
  return Finish(s, 0.9f, 0.15f);
}

PcmBuffer MissileWhoosh(int sampleRate) {
  const float length = Seconds(SoundEffect::MissileWhoosh);
  Synth s(sampleRate, SoundEffect::MissileWhoosh);
  Noise noise(0x3155113u);
  BandPass band;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i), u = t / length;
    // The band climbs from 350 Hz to 2950 Hz over the first 70 percent of the clip, then sinks to
    // 350 + 2600 * 0.4 = 1390 Hz at its end.
    const float centre = 350.0f + 2600.0f * std::sin(std::numbers::pi_v<float> * std::min(u / 0.7f, 1.0f) * 0.5f) *
                                      (u < 0.7f ? 1.0f : 1.0f - 0.6f * (u - 0.7f) / 0.3f);
    // Zero at both ends and largest halfway. u has to stay within 0..1, because a negative base
    // with the exponent 1.5 would give NaN.
    const float env = std::pow(std::sin(std::numbers::pi_v<float> * u), 1.5f);
    s.pcm.samples[i] = band.Step(noise.Next(), centre, 2.5f, s.rate) * env;
  }
  return Finish(s, 0.85f);
}

PcmBuffer Click(int sampleRate) {
  Synth s(sampleRate, SoundEffect::Click);
  Noise noise(0xC11Cu);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    // The noise dies away over four times faster than the tone, leaving a short tick at the front
    // of a 2100 Hz ping.
    s.pcm.samples[i] = std::sin(kTwoPi * 2100.0f * t) * std::exp(-t * 110.0f) + 0.3f * noise.Next() * std::exp(-t * 500.0f);
  }
  return Finish(s, 0.7f, 0.005f);
}

// A soft bell-like tone: a sine with a little of its octave and twelfth.
float Tone(float frequency, float t) {
  return std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t) +
         0.12f * std::sin(kTwoPi * 3.0f * frequency * t);
}

// Start and length are in seconds, frequency in Hz.
struct Note {
  float start, length, frequency;
};

// Notes are added to what the buffer holds, so overlapping entries sound together as a chord.
// Whatever reaches past the buffer's end is cut off there.
void AddNotes(Synth& s, const Note* notes, std::size_t count, float decay, float vibrato) {
  for (std::size_t n = 0; n < count; ++n) {
    const Note& note = notes[n];
    const auto first = static_cast<std::size_t>(note.start * s.rate);
    const auto last = std::min(s.Size(), static_cast<std::size_t>((note.start + note.length) * s.rate));
    for (std::size_t i = first; i < last; ++i) {
      const float t = s.Time(i) - note.start;
      // Stays at 1 until 30 ms before the note's end, then falls to 0, so that a note which has
      // not decayed yet stops without a click.
      const float release = std::min(1.0f, (note.length - t) / 0.03f);
      // The 5.5 Hz vibrato fades in over 0.3 s; a depth of 0 leaves the pitch steady.
      const float wobble = 1.0f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
      s.pcm.samples[i] += Tone(note.frequency * wobble, t) * Attack(t, 0.006f) * std::exp(-t * decay) * release;
    }
  }
}

PcmBuffer JingleWin(int sampleRate) {
  Synth s(sampleRate, SoundEffect::JingleWin);
  // Three rising notes, then a chord of three entries starting together at 0.39 s. It ends at 1.59
  // s, just inside the 1.6 s buffer.
  const Note notes[] = {{0.00f, 0.16f, 523.25f}, {0.13f, 0.16f, 659.25f}, {0.26f, 0.16f, 783.99f},
                        {0.39f, 1.20f, 1046.50f}, {0.39f, 1.20f, 659.25f}, {0.39f, 1.20f, 783.99f}};
  AddNotes(s, notes, std::size(notes), 2.2f, 0.0f);
  return Finish(s, 0.8f, 0.05f);
}

PcmBuffer JingleLose(int sampleRate) {
  Synth s(sampleRate, SoundEffect::JingleLose);
  // Each note begins 20 ms before the previous one ends, so the falling line has no gaps.
  const Note notes[] = {{0.00f, 0.36f, 392.00f}, {0.34f, 0.36f, 369.99f}, {0.68f, 0.36f, 349.23f}, {1.02f, 0.88f, 329.63f}};
  AddNotes(s, notes, std::size(notes), 1.2f, 0.012f);
  // A darker timbre for losing: low-pass the whole phrase.
  LowPass lp;
  // One filter runs across the finished mix in time order. It has to come before Finish, which
  // restores the level the filter takes away.
  for (float& v : s.pcm.samples) v = lp.Step(v, 1400.0f, s.rate);
  return Finish(s, 0.8f, 0.05f);
}

PcmBuffer CountdownBeep(int sampleRate) {
  const float length = Seconds(SoundEffect::CountdownBeep);
  Synth s(sampleRate, SoundEffect::CountdownBeep);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    // Rises over 5 ms and falls over the last 40 ms, so the 2 ms fade in Finish has almost nothing
    // left to do.
    const float env = Attack(t, 0.005f) * std::min(1.0f, (length - t) / 0.04f);
    s.pcm.samples[i] = (std::sin(kTwoPi * 880.0f * t) + 0.2f * std::sin(kTwoPi * 1760.0f * t)) * env;
  }
  return Finish(s, 0.7f, 0.002f);
}

PcmBuffer EngineHum(int sampleRate) {
  Synth s(sampleRate, SoundEffect::EngineHum);
  // Every partial and the throb complete whole cycles in the 2 s buffer, so the loop has no seam.
  const std::array<std::pair<float, float>, 6> partials = {{{55.0f, 1.0f}, {110.0f, 0.55f}, {82.5f, 0.35f},
                                                           {165.0f, 0.3f}, {220.0f, 0.15f}, {27.5f, 0.4f}}};
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    float v = 0.0f;
    // A partial fits the loop if its frequency is a multiple of 0.5 Hz: 82.5 Hz makes 165 cycles
    // in 2 s and 27.5 Hz makes 55. The 6 Hz throb makes 12.
    for (const auto& [f, a] : partials) v += a * std::sin(kTwoPi * f * t);
    const float throb = 1.0f + 0.25f * std::sin(kTwoPi * 6.0f * t);
    // tanh depends on the current sample alone, so the shaped wave repeats just as its input does.
    s.pcm.samples[i] = std::tanh(0.8f * v * throb);
  }
  // No fade here: dipping to zero at the end would be heard on every pass of the loop.
  return Finish(s, 0.7f, 0.0f);
}

PcmBuffer Splash(int sampleRate) {
  Synth s(sampleRate, SoundEffect::Splash);
  Noise noise(0x5A1A54u), bubbles(0xB0BB1Eu);
  LowPass lp, hiss;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float n = noise.Next();
    // The same noise value feeds both layers: what lies above a 900 Hz low-pass gives the spray,
    // and a 2500 Hz low-pass gives the body.
    const float bright = n - lp.Step(n, 900.0f, s.rate);
    const float body = hiss.Step(n, 2500.0f, s.rate);
    s.pcm.samples[i] = (0.8f * bright + 0.6f * body) * Attack(t, 0.01f) * std::exp(-t * 5.0f);
  }
  // A few rising bubble blips after the impact.
  for (int b = 0; b < 7; ++b) {
    // Blips start between 0.08 s and 0.68 s and last 50 ms, so they fit into the 0.9 s clip. The
    // order of the two draws is part of the repeatable result.
    const float start = 0.08f + 0.6f * bubbles.Uniform(), base = 500.0f + 700.0f * bubbles.Uniform();
    const auto first = static_cast<std::size_t>(start * s.rate);
    const auto count = static_cast<std::size_t>(0.05f * s.rate);
    float phase = 0.0f;
    for (std::size_t k = 0; k < count && first + k < s.Size(); ++k) {
      const float t = static_cast<float>(k) / s.rate;
      // The pitch rises with time and reaches 1.4 times the base frequency at the blip's end, 0.05
      // s.
      phase += kTwoPi * base * (1.0f + 8.0f * t) / s.rate;
      s.pcm.samples[first + k] += 0.35f * std::sin(phase) * std::exp(-t * 70.0f) * Attack(t, 0.002f);
    }
  }
  return Finish(s, 0.85f, 0.05f);
}

PcmBuffer RobotStep(int sampleRate) {
  Synth s(sampleRate, SoundEffect::RobotStep);
  Noise noise(0x57E9u);
  LowPass thud;
  BandPass clank;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    // A falling low thump, the ground's rumble and a short metallic ring on top.
    const float body = std::sin(kTwoPi * (70.0f - 30.0f * std::min(t / 0.2f, 1.0f)) * t) * std::exp(-t * 11.0f);
    const float rumble = thud.Step(noise.Next(), 220.0f, s.rate) * 3.0f * std::exp(-t * 14.0f);
    // The ring is silent for the first 20 ms, but its filter is already being fed, so it is in
    // full swing when let through. Its decay is counted from that moment.
    const float ring = clank.Step(noise.Next(), 2300.0f, 18.0f, s.rate) * std::exp(-std::max(t - 0.02f, 0.0f) * 22.0f) * (t > 0.02f ? 1.0f : 0.0f);
    s.pcm.samples[i] = (body + rumble + 0.8f * ring) * Attack(t, 0.003f);
  }
  return Finish(s, 0.85f, 0.05f);
}

PcmBuffer Transformation(int sampleRate) {
  const float length = Seconds(SoundEffect::Transformation);
  Synth s(sampleRate, SoundEffect::Transformation);
  Noise noise(0x7F0Au);
  BandPass whine;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    // Servos: a whine sweeping up twice, with a buzzing edge.
    const float sweep = t < 0.9f ? 180.0f + 700.0f * (t / 0.9f) : 300.0f + 900.0f * ((t - 0.9f) / 0.8f);
    // The sweep drops from 880 Hz back to 300 Hz at 0.9 s. Because the phase is summed, that
    // changes the pitch without a jump in the wave.
    phase += kTwoPi * sweep / s.rate;
    // The fmod term is a sawtooth from -0.5 to 0.5 at the same pitch, which adds the buzz to the
    // sine and its octave.
    const float servo = (std::sin(phase) + 0.3f * std::sin(phase * 2.0f) + 0.15f * (std::fmod(phase, kTwoPi) / kTwoPi - 0.5f)) *
                        std::min(1.0f, t / 0.1f) * std::min(1.0f, (length - 0.15f - t) / 0.2f + 1.0f) * 0.45f;
    // The noise band follows the servo at three times its frequency, so both layers sweep
    // together.
    const float grind = whine.Step(noise.Next(), sweep * 3.0f, 4.0f, s.rate) * 0.25f;
    // Servo and grind stop at 1.7 s; the remaining 0.2 s holds the tail of the last latch.
    s.pcm.samples[i] = t < length - 0.2f ? servo + grind : 0.0f;
  }
  // Latches clunking home as the plates lock.
  for (float at : {0.85f, 1.25f, 1.62f}) {
    // A latch rings for at most 0.25 s, so the last one, at 1.62 s, is over by 1.87 s. Its filter
    // starts fresh, while the noise runs on, making the three latches differ slightly.
    const auto first = static_cast<std::size_t>(at * s.rate);
    LowPass lp;
    for (std::size_t k = 0; first + k < s.Size(); ++k) {
      const float t = static_cast<float>(k) / s.rate;
      if (t > 0.25f) break;
      s.pcm.samples[first + k] += (std::sin(kTwoPi * 95.0f * t) * 1.2f + lp.Step(noise.Next(), 1800.0f, s.rate) * 2.0f) * std::exp(-t * 24.0f);
    }
  }
  return Finish(s, 0.85f, 0.08f);
}

// Music: notes on a beat grid, every voice ending inside the loop so the last sample meets the first.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Adds one note to the mix. `level` sets its loudness, `decay` how fast it dies away, and
// `brightness` the share of the second and third harmonics, 0 leaving a plain sine.
void AddVoice(Synth& s, float start, float length, float frequency, float level, float decay, float brightness) {
  const auto first = static_cast<std::size_t>(start * s.rate);
  const auto last = std::min(s.Size(), static_cast<std::size_t>((start + length) * s.rate));
  for (std::size_t i = first; i < last; ++i) {
    const float t = s.Time(i) - start;
    // Reaches 0 at the end of the note through a 50 ms ramp, so a voice that ends inside the
    // buffer leaves no step at the loop's seam.
    const float release = std::min(1.0f, (length - t) / 0.05f);
    const float w = kTwoPi * frequency * t;
    const float tone = std::sin(w) + brightness * (0.5f * std::sin(2.0f * w) + 0.25f * std::sin(3.0f * w));
    s.pcm.samples[i] += level * tone * Attack(t, 0.02f) * std::exp(-t * decay) * release;
  }
}

// Adds a snare, which is high-passed noise, or a kick, a sine whose pitch falls quickly. A hit is
// cut after 0.3 s. The caller's noise generator is passed along and keeps advancing, so successive
// snares are not identical copies.
void AddDrum(Synth& s, float start, bool snare, Noise& noise) {
  const auto first = static_cast<std::size_t>(start * s.rate);
  LowPass lp;
  for (std::size_t k = 0; first + k < s.Size(); ++k) {
    const float t = static_cast<float>(k) / s.rate;
    if (t > 0.3f) break;
    const float v = snare ? (noise.Next() - lp.Step(noise.Next(), 1500.0f, s.rate)) * std::exp(-t * 18.0f) * 0.5f
                          : std::sin(kTwoPi * (55.0f + 90.0f * std::exp(-t * 30.0f)) * t) * std::exp(-t * 9.0f);
    s.pcm.samples[first + k] += v * 0.6f;
  }
}

PcmBuffer MusicMenu(int sampleRate) {
  // 4 bars of 4 beats at 60 bpm: Am, F, C, G, pads and a slow tune over them.
  const float beat = 1.0f;
  Synth s(sampleRate, SoundEffect::MusicMenu);
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    // Chord notes last 3.95 s of their 4 s bar, the last group ending at 15.95 s, before the 16 s
    // loop closes.
    for (int n : chords[bar]) AddVoice(s, bar * 4 * beat, 4 * beat - 0.05f, Midi(n), 0.22f, 0.25f, 0.2f);
    // The chord's first note again, twelve semitones lower, as a bass.
    AddVoice(s, bar * 4 * beat, 4 * beat - 0.05f, Midi(chords[bar][0] - 12), 0.3f, 0.4f, 0.1f);
  }
  const int tune[16] = {76, 74, 72, 71, 72, 69, 72, 74, 76, 79, 76, 74, 74, 71, 67, 69};
  // One note per beat, sounding for 0.9 of it; the last runs from 15 s to 15.9 s.
  for (int i = 0; i < 16; ++i) AddVoice(s, i * beat, beat * 0.9f, Midi(tune[i]), 0.18f, 1.5f, 0.35f);
  return Finish(s, 0.55f, 0.0f);
}

PcmBuffer MusicLevel(int sampleRate) {
  // 4 bars at 120 bpm in D minor: eighth-note bass, kick and snare, a horn line.
  const float beat = 0.5f;
  Synth s(sampleRate, SoundEffect::MusicLevel);
  Noise noise(0xD2u);
  // Six roots of four beats each: 6 * 4 * 0.5 s = 12 s, the length listed in Seconds.
  const int roots[6] = {38, 38, 34, 36, 38, 33};  // D D Bb C D A, two beats... per half bar
  for (int half = 0; half < 6; ++half)
    for (int e = 0; e < 8; ++e) {
      // Steps are half a beat apart, 0.25 s. For half = 1 and e = 3 this gives (4 + 1.5) * 0.5 =
      // 2.75 s.
      const float at = (half * 4 + e * 0.5f) * beat;
      // The fourth and eighth notes of a group jump up an octave, 12 semitones.
      AddVoice(s, at, beat * 0.45f, Midi(roots[half] + ((e % 4) == 3 ? 12 : 0)), 0.32f, 6.0f, 0.6f);
    }
  // Kick on even beats, snare on odd ones. The last hit starts at 11.5 s and is over by 11.8 s,
  // clear of the seam.
  for (int b = 0; b < 24; ++b) AddDrum(s, b * beat, b % 2 == 1, noise);
  const int horn[12] = {62, 65, 69, 67, 65, 62, 58, 60, 62, 65, 64, 61};
  // Twelve notes, one per second, each 0.95 s long, so the line ends at 11.95 s.
  for (int i = 0; i < 12; ++i) AddVoice(s, i * 2 * beat, 1.9f * beat, Midi(horn[i]), 0.2f, 0.8f, 0.5f);
  return Finish(s, 0.55f, 0.0f);
}

// Used for lookups in both directions; a new effect needs a row here, a length in Seconds and a
// case in SynthesizeSoundEffect.
constexpr std::array<std::pair<SoundEffect, std::string_view>, 13> kEffectNames = {{
    {SoundEffect::CannonBoom, "cannon_boom"},
    {SoundEffect::Explosion, "explosion"},
    {SoundEffect::MissileWhoosh, "missile_whoosh"},
    {SoundEffect::Click, "click"},
    {SoundEffect::JingleWin, "jingle_win"},
    {SoundEffect::JingleLose, "jingle_lose"},
    {SoundEffect::CountdownBeep, "countdown_beep"},
    {SoundEffect::EngineHum, "engine_hum"},
    {SoundEffect::Splash, "splash"},
    {SoundEffect::RobotStep, "robot_step"},
    {SoundEffect::Transformation, "transformation"},
    {SoundEffect::MusicMenu, "music_menu"},
    {SoundEffect::MusicLevel, "music_level"},
}};

}  // namespace

PcmBuffer SynthesizeSoundEffect(SoundEffect effect, int sampleRate) {
  // A rate of 0 or below becomes 8000. The buffer's sampleRate holds the clamped value, so take it
  // from there rather than from the argument.
  sampleRate = std::clamp(sampleRate, 8000, 192000);
  switch (effect) {
    case SoundEffect::CannonBoom: return CannonBoom(sampleRate);
    case SoundEffect::Explosion: return Explosion(sampleRate);
    case SoundEffect::MissileWhoosh: return MissileWhoosh(sampleRate);
    case SoundEffect::Click: return Click(sampleRate);
    case SoundEffect::JingleWin: return JingleWin(sampleRate);
    case SoundEffect::JingleLose: return JingleLose(sampleRate);
    case SoundEffect::CountdownBeep: return CountdownBeep(sampleRate);
    case SoundEffect::EngineHum: return EngineHum(sampleRate);
    case SoundEffect::Splash: return Splash(sampleRate);
    case SoundEffect::RobotStep: return RobotStep(sampleRate);
    case SoundEffect::Transformation: return Transformation(sampleRate);
    case SoundEffect::MusicMenu: return MusicMenu(sampleRate);
    case SoundEffect::MusicLevel: return MusicLevel(sampleRate);
  }
  return {};
}

// Clamps exactly as SynthesizeSoundEffect does, and the two must stay alike for the counts to
// agree. EngineHum at 48000 gives 2.0 * 48000 = 96000 frames.
int SoundEffectFrameCount(SoundEffect effect, int sampleRate) {
  return static_cast<int>(Synth::Frames(effect, static_cast<float>(std::clamp(sampleRate, 8000, 192000))));
}

// These three are the effects finished with a fade of 0; a new looping sound needs that as well as
// an entry here.
bool IsLoopingSoundEffect(SoundEffect effect) {
  return effect == SoundEffect::EngineHum || effect == SoundEffect::MusicMenu || effect == SoundEffect::MusicLevel;
}

// Empty for a value without a row in the table.
std::string_view SoundEffectName(SoundEffect effect) {
  for (const auto& [e, name] : kEffectNames) {
    if (e == effect) return name;
  }
  return {};
}

// Exact, case-sensitive match; an unknown name gives none.
std::optional<SoundEffect> SoundEffectFromName(std::string_view name) {
  for (const auto& [e, n] : kEffectNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

}  // namespace engine
