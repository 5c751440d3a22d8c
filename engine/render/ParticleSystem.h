#pragma once
// A particle effect (muzzle flash, explosion, splash, tracer). Headless it simulates just enough to
// answer isPlaying truthfully and to restart: its clock, emission and each particle's age, position
// and velocity (the desktop draws the particles as billboards).
//
// Scene keys (each module is an object of its own keys):
//   "main": {"duration": seconds of one cycle (5), "loop" (true), "playOnAwake" (true),
//            "startLifetimeMultiplier": seconds each particle lives (5),
//            "startSpeed": units/s along the emit direction (5), "startSize": world units (1),
//            "startColor" (white), "gravityModifier": x 9.81 down (0), "maxParticles" (1000),
//            "simulationSpace": 0 local, 1 world (0), "useUnscaledTime" (false),
//            "streak": seconds of its motion each particle is drawn along, as a thin line of its
//            size's width instead of a round puff (0: a puff): rain}
//   "emission": {"enabled" (true), "rateOverTime": particles per second (10),
//                "bursts": [{"time": s into the cycle, "count": n}] ([])}
//   "shape": {"angle": cone half-angle around forward, degrees (25), "radius": world units (1)}
//   "overLifetime": {"enabled" (false), "endSize": size at death as a multiple of the start size (1),
//                    "endColor": colour at death, blended from the start colour (white),
//                    "speedSpread": 0..1 share of the start speed each particle may lose (0),
//                    "drag": share of the speed lost per second (0)}: fireballs that swell from
//                    yellow to dark smoke, sparks that slow down
//   "additive": glow instead of cover (false)   "material": material name (none)
// With constant curves, as here, the lifetime multiplier is the lifetime itself.
//
// isPlaying: from Play until Stop (or Pause), or until a cycle without loop has ended and its last
// particle died. Stop ends the emission at once; the particles already out live their lives.
// Play on a stopped system starts a new cycle from 0 (bursts fire again); on a playing one it does
// nothing unless `restart` is asked. Play, Stop and Clear act on child systems too unless told not to.
// The object becoming inactive stops and clears it; becoming active plays it when playOnAwake.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
  float time = 0;
  int count = 30;
  static void Reflect(Reflector<ParticleBurst>& r);
};

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetimeMultiplier = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float gravityModifier = 0;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  bool useUnscaledTime = false;
  float streak = 0;
  static void Reflect(Reflector<ParticleMainModule>& r);
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  static void Reflect(Reflector<ParticleEmissionModule>& r);
};

struct ParticleShapeModule {
  float angle = 25;
  float radius = 1;
  static void Reflect(Reflector<ParticleShapeModule>& r);
};

struct ParticleLifetimeModule {
  bool enabled = false;
  float endSize = 1;
  Color endColor = Color::white();
  float speedSpread = 0;
  float drag = 0;
  static void Reflect(Reflector<ParticleLifetimeModule>& r);
};

struct Particle {
  Vector3 position;  // world space for simulationSpace World, else the system's local space
  Vector3 velocity;  // units/s, same space
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
  float size = 1;
  Color color = Color::white();
};

class ParticleSystem final : public Component {
  NAVAL_COMPONENT(ParticleSystem, Component)

 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleLifetimeModule overLifetime;
  bool additive = false;
  std::shared_ptr<Material> material;

  void Play(bool withChildren = true, bool restart = false);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);  // removes the live particles, keeps playing
  // Adds `count` particles now, whether playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Not playing and no particle left (after Stop the last particles still fly and fade).
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation by `dt` seconds (the world does this every frame).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ForEach(bool withChildren, void (ParticleSystem::*fn)());
  void PlaySelf();
  void RestartSelf();
  void StopSelf();
  void StopAndClearSelf();
  void PauseSelf();
  void ClearSelf();
  void Spawn(int count);
  float Random01();

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by the emission rate
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
