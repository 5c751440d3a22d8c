/*
 * Switches one scene object off when a collider tagged "Submarine" enters the trigger and on again
 * when one leaves; nothing counts who is inside, so the latest event decides.
 */
#include "game/transformer/ManageWaterEffect.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"

NAVAL_REFLECT(ManageWaterEffect) { r.Field("waterEffect", &ManageWaterEffect::waterEffect); }

void ManageWaterEffect::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Submarine")) return;
  if (waterEffect) waterEffect->SetActive(false);
  engine::Log::Info("trigger enter " + other->gameObject()->name);
}

void ManageWaterEffect::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag("Submarine")) return;
  if (waterEffect) waterEffect->SetActive(true);
  engine::Log::Info("trigger exit " + other->gameObject()->name);
}
