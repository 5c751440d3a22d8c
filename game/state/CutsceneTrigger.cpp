/*
 * Latches on the first matching collider, so later entries do nothing, even when no cutscene
 * object is set.
 */
#include "game/state/CutsceneTrigger.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"

NAVAL_REFLECT(CutsceneTrigger) { r.Field("cutscene", &CutsceneTrigger::cutscene); }

void CutsceneTrigger::OnTriggerEnter(engine::Collider* other) {
  if (started_ || !(other->CompareTag("Submarine") || other->CompareTag("Player"))) return;
  started_ = true;
  if (cutscene) cutscene->SetActive(true);
}
