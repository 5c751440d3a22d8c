/*
 * Plays shared effects through references that rewrite themselves: PlayEffect swaps an inactive
 * effect for a copy made by CreateEffect and keeps the authored one in originals_. If that copy is
 * later destroyed, the field reads as empty and is refilled from there before the same path runs
 * again.
 */
#include "game/naval/EffectsManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/ParticleSystem.h"

using engine::ParticleSystem;
using engine::Ref;

NAVAL_REFLECT(EffectsManager) {
  r.Field("explosionEffect", &EffectsManager::explosionEffect)
      .Field("oceanSplash", &EffectsManager::oceanSplash)
      .Field("deathEffect", &EffectsManager::deathEffect)
      .Field("coinsEffect", &EffectsManager::coinsEffect);
}

engine::PerWorld<Ref<EffectsManager>> EffectsManager::_instance;

EffectsManager* EffectsManager::Instance() { return _instance.get().get(); }

void EffectsManager::Awake() { _instance = this; }

Ref<ParticleSystem>* EffectsManager::OriginalOf(const Ref<ParticleSystem>& field) {
  // The match is by address, not by value, so callers must pass the manager's own field. A
  // reference kept elsewhere gets null, and so has no authored effect to fall back on.
  const Ref<ParticleSystem>* fields[4] = {&explosionEffect, &oceanSplash, &deathEffect, &coinsEffect};
  for (int i = 0; i < 4; ++i)
    if (fields[i] == &field) return &originals_[i];
  return nullptr;
}

ParticleSystem* EffectsManager::CreateEffect(const Ref<ParticleSystem>& effect) {
  const ParticleSystem* original = effect.get();
  if (!original) return nullptr;
  const engine::Transform* t = original->transform();
  ParticleSystem* copy = engine::Instantiate(original, t->position(), t->rotation());
  if (copy) copy->gameObject()->SetActive(true);  // a copy of an inactive object starts inactive
  return copy;
}

void EffectsManager::PlayEffect(Ref<ParticleSystem>& effect, engine::Vector3 playPoint) {
  if (!effect) {
    // A live copy that removed itself: copy the authored effect again.
    if (Ref<ParticleSystem>* original = OriginalOf(effect); original && *original) effect = *original;
    else return;
  }
  if (!effect->gameObject()->activeInHierarchy()) {
    // The authored effect has to be saved before the next line overwrites the field with its copy.
    if (Ref<ParticleSystem>* original = OriginalOf(effect)) *original = effect;
    effect = CreateEffect(effect);
  }
  ParticleSystem* ps = effect.get();
  if (!ps) return;
  ps->transform()->SetPosition(playPoint);
  // Clearing as well as stopping removes the particles left from the previous place before the
  // restart.
  if (ps->isPlaying()) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->Play();
}

void EffectsManager::StopEffect(Ref<ParticleSystem>& effect) {
  if (ParticleSystem* ps = effect.get(); ps && ps->isPlaying()) ps->Stop();
}
