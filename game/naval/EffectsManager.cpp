/*
 * Replays shared particle effects at requested points and shakes the view for nearby blasts.
 * PlayEffect swaps an inactive effect in its field for a live copy, keeps the authored one in
 * originals_, and goes back to it when the copy is gone. Callers must pass the manager's own
 * fields by reference, since both the fallback and the shake recognise an effect by its field's
 * address.
 */
#include "game/naval/EffectsManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/ParticleSystem.h"

using engine::ParticleSystem;
using engine::Ref;

NAVAL_REFLECT(EffectsManager) {
  r.Field("explosionEffect", &EffectsManager::explosionEffect)
      .Field("oceanSplash", &EffectsManager::oceanSplash)
      .Field("deathEffect", &EffectsManager::deathEffect)
      .Field("coinsEffect", &EffectsManager::coinsEffect)
      .Field("blastShake", &EffectsManager::blastShake)
      .Field("shakeRadius", &EffectsManager::shakeRadius);
}

engine::PerWorld<Ref<EffectsManager>> EffectsManager::_instance;

EffectsManager* EffectsManager::Instance() { return _instance.get().get(); }

void EffectsManager::Awake() { _instance = this; }

// Matches addresses, not the effects referred to, so two fields sharing one template keep separate
// originals. The order of this array fixes which originals_ slot belongs to which field.
Ref<ParticleSystem>* EffectsManager::OriginalOf(const Ref<ParticleSystem>& field) {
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
  // The original is saved before the assignment overwrites the field with the copy. If copying
  // fails the field is left null, and the next play starts again from the saved original.
  if (!effect->gameObject()->activeInHierarchy()) {
    if (Ref<ParticleSystem>* original = OriginalOf(effect)) *original = effect;
    effect = CreateEffect(effect);
  }
  ParticleSystem* ps = effect.get();
  if (!ps) return;
  ps->transform()->SetPosition(playPoint);
  // Clearing also drops particles already emitted at the previous place, so the replay begins
  // afresh.
  if (ps->isPlaying()) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->Play();
  if (&effect == &explosionEffect || &effect == &deathEffect) Jolt(playPoint);
}

void EffectsManager::Jolt(engine::Vector3 point) {
  engine::GameObject* prefab = blastShake.get();
  engine::Camera* view = engine::Camera::main();
  if (!prefab || !view) return;
  const engine::Transform* eye = view->transform();
  // The limit is inclusive: with a radius of 40, a blast at exactly 40 units still shakes the
  // view.
  if (engine::Vector3::Distance(eye->position(), point) > shakeRadius) return;
  engine::GameObject* jolt = engine::Instantiate(prefab, eye->position(), eye->rotation());
  if (!jolt) return;
  // It sees what the view sees, drawn over it.
  if (auto* camera = jolt->GetComponent<engine::Camera>()) {
    camera->fieldOfView = view->fieldOfView;
    camera->nearClipPlane = view->nearClipPlane;
    camera->farClipPlane = view->farClipPlane;
    camera->cullingMask = view->cullingMask;
  }
  // Active colour grading is carried over too, so the picture keeps its colours while the jolt
  // camera draws.
  if (const auto* grading = view->GetComponent<engine::ColorCorrectionCurves>(); grading && grading->enabled())
    if (auto* copy = jolt->AddComponent<engine::ColorCorrectionCurves>()) {
      copy->saturation = grading->saturation;
      copy->tint = grading->tint;
      copy->brightness = grading->brightness;
      copy->contrast = grading->contrast;
    }
  // A copy that starts inactive is switched on only after its lens and colours are set.
  if (!jolt->activeSelf()) jolt->SetActive(true);
}

void EffectsManager::StopEffect(Ref<ParticleSystem>& effect) {
  if (ParticleSystem* ps = effect.get(); ps && ps->isPlaying()) ps->Stop();
}
