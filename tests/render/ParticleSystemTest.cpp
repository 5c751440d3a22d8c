// Particle effects over time: bursts, the end of a cycle, restart (the stop-then-play of the effects
// manager), loops, lifetimes, children, activation and frozen time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {
// A quarter second is exactly 8 frames and half a second exactly 16, so summed steps meet
// lifetimes and cycle ends without rounding drift.
constexpr float kFrame = 1.0f / 32;  // exact in binary

class Particles : public ::testing::Test {
 protected:
  // The time scale is static and outlives the world. One test sets it to 0, which would freeze the
  // tests after it if it were not put back.
  ~Particles() override { Time::SetTimeScale(1); }
  // A one-second flash: a burst of 10 at the start, nothing else, each particle living 0.5 s.
  ParticleSystem* Flash(const char* name = "flash") {
    GameObject* go = GameObject::Create(name);
    // The object sleeps while it is configured, because waking is the moment when playOnAwake is
    // acted on.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetimeMultiplier = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 10}};
    go->SetActive(true);
    return ps;
  }
  // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient a hair under an
  // integer does not lose a step: 0.25 s gives 8.5, cut to 8.
  void Run(float seconds) { world.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  World world;
};
}  // namespace

TEST_F(Particles, ACycleWithoutLoopPlaysUntilItsLastParticleHasDied) {
  ParticleSystem* ps = Flash();
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Run(kFrame);
  EXPECT_EQ(ps->particleCount(), 10);
  // Seventeen frames have now passed, 0.53 s, which is beyond the lifetime of 0.5 s but well
  // inside the cycle.
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0) << "they lived half a second";
  EXPECT_TRUE(ps->isPlaying()) << "the cycle lasts a second";
  // This makes 33 frames, one past the full second, so the cycle is over and no particle is left
  // to keep the effect from counting as stopped.
  Run(0.5f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, PlayRestartsAStoppedEffectButNotAPlayingOneUnlessAsked) {
  ParticleSystem* ps = Flash();
  ps->Play();
  Run(0.25f);
  ps->Play();
  Run(kFrame);
  EXPECT_EQ(ps->particleCount(), 10) << "Play on a playing effect goes on";
  EXPECT_NEAR(ps->time(), 0.25f + kFrame, 1e-6);

  // The effects manager's replay: stop it if it plays, then play it from the beginning.
  if (ps->isPlaying()) ps->Stop();
  // A plain Stop ends emission only. Until the last particle dies the effect is neither playing
  // nor stopped, so the two queries are not opposites.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped()) << "the particles already out still fly";
  EXPECT_EQ(ps->particleCount(), 10);
  // Playing again rewinds the clock but keeps the living particles. The first burst is about 0.3 s
  // old, under its 0.5 s, so the next count is 10 + 10.
  ps->Play();
  EXPECT_NEAR(ps->time(), 0, 1e-6);
  Run(kFrame);
  EXPECT_EQ(ps->particleCount(), 20) << "the burst fires again";

  // The second argument forces the restart. The oldest burst is 11 frames old at the check, 0.34
  // s, so all three bursts are still counted.
  ps->Play(true, true);
  Run(kFrame);
  EXPECT_EQ(ps->particleCount(), 30) << "asked to restart while playing";

  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, LoopsFireTheirBurstsEveryCycleAndLifetimeFollowsTheMultiplier) {
  ParticleSystem* ps = Flash();
  ps->main.loop = true;
  ps->main.duration = 0.5f;
  // With ten seconds to live nothing dies during the run, so the particle count equals everything
  // emitted so far.
  ps->main.startLifetimeMultiplier = 10;
  ps->emission.rateOverTime = 8;  // one every 4 frames
  ps->Play();
  // The extra frame carries the clock over 1.0 s, where the third burst is due. The rate has then
  // earned 8 x 1.03 = 8.25 particles, of which the 8 whole ones are out.
  Run(1.0f + kFrame);
  EXPECT_EQ(ps->particleCount(), 3 * 10 + 8) << "bursts at 0, 0.5 and 1.0 s, eight from the rate";
  EXPECT_TRUE(ps->isEmitting());

  // A tracer whose lifetime is set per shot: the particles die where the shot ends.
  ps->Clear();
  ps->main.startLifetimeMultiplier = 0.25f;
  ps->emission.rateOverTime = 0;
  // The system still loops, but its next burst is due at 1.5 s and the checks end after 41 frames,
  // 1.28 s, so only these five are counted.
  ps->Emit(5);
  Run(0.25f - kFrame);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(kFrame);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ChildrenFollowPlayAndStopAndFrozenTimeHoldsTheSimulation) {
  ParticleSystem* parent = Flash("muzzle");
  ParticleSystem* child = Flash("sparks");
  child->transform()->SetParent(parent->transform());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying()) << "told to leave the children";
  // The parent has already stopped, yet the call must still reach the child, which was left
  // playing.
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());

  parent->Play();
  // One frame at normal speed lets both bursts fire before time is frozen. The two seconds that
  // follow are four times a particle's life.
  Run(kFrame);
  Time::SetTimeScale(0);
  Run(2);
  EXPECT_EQ(parent->particleCount(), 10) << "a frozen game holds its effects";
  child->main.useUnscaledTime = true;
  Run(1);
  EXPECT_EQ(child->particleCount(), 0) << "unless they run on real time";
}

TEST_F(Particles, BecomingActivePlaysOnAwakeAndInactiveClears) {
  ParticleSystem* ps = Flash();
  // The object is already awake, so this flag has no effect until the next activation further
  // down.
  ps->main.playOnAwake = true;
  ps->Play();
  Run(kFrame);
  ps->gameObject()->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->time(), 0, 1e-6);
}

TEST_F(Particles, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* ps = Flash();
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startSpeed = 0;
  // With no speed and no radius, the emitter's own position is all that decides a particle's x.
  ps->shape.radius = 0;
  ps->transform()->SetPosition({5, 0, 0});
  ps->Play();
  Run(kFrame);
  // The emitter moves after the burst. Particles simulated in local space would be carried along
  // to 50.
  ps->transform()->SetPosition({50, 0, 0});
  Run(kFrame);
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.x, 5, 1e-4);
}

TEST_F(Particles, SpreadAndDragSlowParticlesOnlyWhenAsked) {
  ParticleSystem* plain = Flash("plain");
  ParticleSystem* slowed = Flash("slowed");
  slowed->overLifetime.enabled = true;
  slowed->overLifetime.speedSpread = 0.5f;
  slowed->overLifetime.drag = 2;
  plain->Play();
  slowed->Play();
  Run(0.25f);
  for (const Particle& p : plain->particles()) EXPECT_NEAR(p.velocity.magnitude(), plain->main.startSpeed, 1e-3f);
  for (const Particle& p : slowed->particles()) {
    // Exponential drag of 2 over 0.25 s leaves e^-0.5, about 0.61 of the speed, which is just
    // under the limit. The spread therefore must not raise a particle noticeably above startSpeed.
    EXPECT_LT(p.velocity.magnitude(), slowed->main.startSpeed * 0.65f) << "dragged for a quarter second";
    EXPECT_GT(p.velocity.magnitude(), 0.0f);
  }
}
