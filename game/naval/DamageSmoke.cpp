/*
 * Compares the hit points of a Health found once at start with a threshold each frame and switches
 * the smoke object to match.
 */
#include "game/naval/DamageSmoke.h"

#include "engine/core/ReflectionImpl.h"
#include "game/naval/Health.h"

NAVAL_REFLECT(DamageSmoke) { r.Field("smoke", &DamageSmoke::smoke).Field("threshold", &DamageSmoke::threshold); }

void DamageSmoke::Start() {
  health_ = GetComponentInParent<Health>(true);
  if (engine::GameObject* s = smoke.get()) s->SetActive(false);
}

void DamageSmoke::Update() {
  engine::GameObject* s = smoke.get();
  const Health* h = health_.get();
  if (!s || !h) return;
  // The comparison is strict: with threshold 0.5 and 100 starting points, 50 stays clear and 49
  // smokes.
  const bool hurt = h->IsDead() || h->CurrentHealth() < threshold * h->StartingHealth();
  // A repair puts the fire out again.
  if (hurt != s->activeSelf()) s->SetActive(hurt);
}
