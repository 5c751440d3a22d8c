/*
 * Turns the first touch by a matching collider into one pick-up event and removes the crate.
 */
#include "game/tutorials/AmmoPickUp.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "game/naval/EventManager.h"

NAVAL_REFLECT(AmmoPickUp) {}

void AmmoPickUp::OnTriggerEnter(engine::Collider* other) {
  if (picked_ || !(other->CompareTag("Submarine") || other->CompareTag("Player"))) return;
  // Set before the event goes out, so another collider entering before the crate is gone cannot
  // raise it again.
  picked_ = true;
  EventManager::TriggerEvent("AmmoPick");
  engine::Destroy(gameObject());
}
