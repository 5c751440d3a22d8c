/*
 * Records the latest manager to wake as its World's instance and restarts the audio sources handed
 * to it. A new request for a source cuts off what it is still playing.
 */
#include "game/naval/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Transform.h"

NAVAL_REFLECT(SoundManager) {
  r.Field("fireSound", &SoundManager::fireSound)
      .Field("death", &SoundManager::death)
      .Field("blast", &SoundManager::blast)
      .Field("transformingSound", &SoundManager::transformingSound)
      .Field("missileLaunch", &SoundManager::missileLaunch);
}

engine::PerWorld<engine::Ref<SoundManager>> SoundManager::_instance;

// The first get gives this World's Ref, the second the pointer it holds.
SoundManager* SoundManager::Instance() { return _instance.get().get(); }

void SoundManager::Awake() { _instance = this; }

void SoundManager::PlayEffect(engine::AudioSource* effect) {
  if (!effect || !effect->isActiveAndEnabled()) return;
  if (effect->isPlaying()) effect->Stop();
  effect->Play();
}

void SoundManager::PlayEffectAt(engine::AudioSource* effect, engine::Vector3 where) {
  // PlayEffect checks this too, but only after the source would have been moved.
  if (!effect || !effect->isActiveAndEnabled()) return;
  effect->transform()->SetPosition(where);
  PlayEffect(effect);
}

void SoundManager::StopEffect(engine::AudioSource* effect) {
  if (effect && effect->isPlaying()) effect->Stop();
}
