/*
 * Simulates a particle effect on the CPU. Update picks a scaled or unscaled time step and gives it
 * to Simulate, which moves and expires the live particles before it emits new ones. Play, Stop,
 * Pause and Clear change state through ForEach, which can extend the same call to child systems.
 * Rate, bursts and Emit all create particles through Spawn, so the maxParticles cap holds for each
 * of them. A cycle that doesn't loop first drops emitting_, then playing_ once its particles are
 * gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleBurst::Reflect(Reflector<ParticleBurst>& r) { r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

void ParticleMainModule::Reflect(Reflector<ParticleMainModule>& r) {
  r.Field("duration", &ParticleMainModule::duration)
      .Field("loop", &ParticleMainModule::loop)
      .Field("playOnAwake", &ParticleMainModule::playOnAwake)
      .Field("startLifetimeMultiplier", &ParticleMainModule::startLifetimeMultiplier)
      .Field("startSpeed", &ParticleMainModule::startSpeed)
      .Field("startSize", &ParticleMainModule::startSize)
      .Field("startColor", &ParticleMainModule::startColor)
      .Field("gravityModifier", &ParticleMainModule::gravityModifier)
      .Field("maxParticles", &ParticleMainModule::maxParticles)
      .Field("simulationSpace", &ParticleMainModule::simulationSpace)
      .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
      .Field("streak", &ParticleMainModule::streak);
}

void ParticleEmissionModule::Reflect(Reflector<ParticleEmissionModule>& r) {
  r.Field("enabled", &ParticleEmissionModule::enabled)
      .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
      .Field("bursts", &ParticleEmissionModule::bursts);
}

void ParticleShapeModule::Reflect(Reflector<ParticleShapeModule>& r) {
  r.Field("angle", &ParticleShapeModule::angle).Field("radius", &ParticleShapeModule::radius);
}

void ParticleLifetimeModule::Reflect(Reflector<ParticleLifetimeModule>& r) {
  r.Field("enabled", &ParticleLifetimeModule::enabled)
      .Field("endSize", &ParticleLifetimeModule::endSize)
      .Field("endColor", &ParticleLifetimeModule::endColor)
      .Field("speedSpread", &ParticleLifetimeModule::speedSpread)
      .Field("drag", &ParticleLifetimeModule::drag);
}

// The nested modules are registered as single fields, each described by its own Reflect above.
NAVAL_REFLECT(ParticleSystem) {
  r.Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("overLifetime", &ParticleSystem::overLifetime)
      .Field("additive", &ParticleSystem::additive)
      .Field("material", &ParticleSystem::material);
}

// ---- [control] ------------------------------------------------------------------------------

void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*fn)()) {
  (this->*fn)();
  if (!withChildren) return;
  for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (child != this) (child->*fn)();
}

// Resets the clock and the fractional emission carry but keeps live particles, so a restart
// overlaps the old cycle's remains.
void ParticleSystem::RestartSelf() {
  playing_ = true;
  emitting_ = true;
  paused_ = false;
  time_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::PlaySelf() {
  // Play on a paused system only lifts the pause; the clock and carry go on from where they stood.
  if (paused_) {
    paused_ = false;
    return;
  }
  // A finished cycle still waiting for its last particles has emitting_ false, so it passes this
  // test and restarts.
  if (playing_ && emitting_) return;
  RestartSelf();
}

// Live particles stay and age out in Simulate, which moves them whether or not playing_ is set.
void ParticleSystem::StopSelf() {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
}

void ParticleSystem::StopAndClearSelf() {
  StopSelf();
  particles_.clear();
}

void ParticleSystem::PauseSelf() {
  // An idle, empty system ignores the pause; otherwise the next Play would merely lift it and
  // start nothing.
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  // A finished cycle only lived on for its particles.
  if (!emitting_) playing_ = false;
}

void ParticleSystem::Play(bool withChildren, bool restart) {
  ForEach(withChildren, restart ? &ParticleSystem::RestartSelf : &ParticleSystem::PlaySelf);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, behavior == ParticleSystemStopBehavior::StopEmittingAndClear ? &ParticleSystem::StopAndClearSelf
                                                                                    : &ParticleSystem::StopSelf);
}

void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::PauseSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::Emit(int count) { Spawn(count); }

// ---- [simulation] ---------------------------------------------------------------------------

float ParticleSystem::Random01() {
  // xorshift32: each system has its own sequence, so effects never disturb the game's random numbers.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1. A
  // zero state would yield zeros forever.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn(int count) {
  // With maxParticles 100 and 95 alive, a request for 10 spawns 5. The outer max covers a cap
  // lowered below the live count.
  int room = std::max(0, main.maxParticles - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform* t = transform();
  for (int i = 0; i < count; ++i) {
    // A cone around forward: a start point on the base disc, a direction within the half-angle.
    float phi = Random01() * 2 * Mathf::PI;
    float theta = Random01() * shape.angle * Mathf::Deg2Rad;
    // The square root spreads starts evenly over the disc; a plain random radius would crowd them
    // at the centre.
    float r = std::sqrt(Random01()) * shape.radius;
    Vector3 dir(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    Vector3 start(std::cos(phi) * r, std::sin(phi) * r, 0);
    Particle p;
    // World particles are placed once at birth, so they don't follow the object when it moves
    // later.
    p.position = world ? t->TransformPoint(start) : start;
    float speed = main.startSpeed;
    // Spread only slows: startSpeed 10 with spread 0.5 gives speeds above 5 and up to 10.
    if (overLifetime.enabled && overLifetime.speedSpread > 0) speed *= 1.0f - std::clamp(overLifetime.speedSpread, 0.0f, 1.0f) * Random01();
    p.velocity = (world ? t->TransformDirection(dir) : dir) * speed;
    p.lifetime = main.startLifetimeMultiplier;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || !(dt > 0)) return;
  Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
  // Local particles store local velocities, so world-down must be turned into the object's axes or
  // a tilted object would bend gravity.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    // The floor of 0 stops strong drag from reversing motion: drag 20 at dt 0.1 would otherwise
    // give a factor of -1.
    if (overLifetime.enabled && overLifetime.drag > 0) p.velocity *= std::max(0.0f, 1.0f - overLifetime.drag * dt);
    p.position += p.velocity * dt;
  }
  // Expiring before emission frees room under maxParticles for this frame's spawns.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && emitting_) {
    // Split the frame at cycle ends, so a looping cycle fires its bursts again from its start.
    const float duration = std::max(main.duration, 0.01f);
    float remaining = dt;
    for (int guard = 0; remaining > 0 && guard < 1000; ++guard) {
      float step = std::min(remaining, duration - time_);
      if (emission.enabled) {
        // The window excludes its end, so adjoining steps don't fire a burst twice. Looping with
        // duration 1, time_ 0.9 and dt 0.3, the passes cover 0.9 to 1.0, then 0 to 0.2, where a
        // burst at 0 fires.
        for (const ParticleBurst& b : emission.bursts)
          if (b.time >= time_ && b.time < time_ + step) Spawn(b.count);
        // Fractions carry over: rate 10 at step 0.25 adds 2.5, spawning 2 now and, with the 0.5
        // left, 3 next time.
        emitCarry_ += std::max(0.0f, emission.rateOverTime) * step;
        int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Spawn(whole);
      }
      time_ += step;
      remaining -= step;
      if (time_ < duration) break;
      if (!main.loop) {
        time_ = duration;
        emitting_ = false;
        break;
      }
      time_ = 0;
    }
  }
  // A cycle without loop stays playing until its last particle has died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Runs on every enable, and leaves child systems alone.
void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

// Clearing the flags too lets the next OnEnable start a fresh cycle instead of resuming a paused
// one.
void ParticleSystem::OnDisable() { StopAndClearSelf(); }

}  // namespace engine
