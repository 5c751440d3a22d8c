/*
 * Remembers a pick-up event in a flag that CheckIfHappening reads later.
 */
#include "game/tutorials/PickUpTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "game/naval/EventManager.h"

NAVAL_REFLECT(PickUpTutorial) { r.Field("ammoId", &PickUpTutorial::ammoId).Field("picked", &PickUpTutorial::picked); }

void PickUpTutorial::OnEnable() { EventManager::StartListening("AmmoPick", {this, &PickUpTutorial::OnAmmoPicked}); }
void PickUpTutorial::OnDisable() { EventManager::StopListening("AmmoPick", {this, &PickUpTutorial::OnAmmoPicked}); }

void PickUpTutorial::OnAmmoPicked() {
  // Nothing here clears the flag, so a crate taken early still completes the step when it is
  // checked.
  picked = true;
  engine::Log::Info("Ammo Picked");
}

void PickUpTutorial::CheckIfHappening() {
  if (picked) Done();
}
