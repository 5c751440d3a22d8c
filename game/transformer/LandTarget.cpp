/*
 * Turns a standing target into its wreck, sets off the blast and then reports the objective to the
 * level.
 */
#include "game/transformer/LandTarget.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/MiniMapItem.h"
#include "game/naval/EffectsManager.h"
#include "game/naval/SoundManager.h"
#include "game/state/LevelReports.h"

NAVAL_REFLECT(LandTarget) {
  r.Field("intact", &LandTarget::intact)
      .Field("wreck", &LandTarget::wreck)
      .Field("countsAsObjective", &LandTarget::countsAsObjective);
}

void LandTarget::Die() {
  // A second call must do nothing, or the objective would be counted twice.
  if (destroyed_) return;
  // The flag also takes this target out of ObjectiveMarker's search.
  destroyed_ = true;
  if (engine::GameObject* look = intact.get()) look->SetActive(false);
  if (engine::GameObject* look = wreck.get()) look->SetActive(true);
  // Off the map: nothing left to go for here.
  if (auto* marker = GetComponent<engine::MiniMapItem>()) marker->DestroyItem(false);
  if (EffectsManager* effects = EffectsManager::Instance()) effects->PlayEffect(effects->explosionEffect, transform()->position());
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->blast.get(), transform()->position());
  if (!countsAsObjective) return;
  if (LevelReports* level = LevelReports::Current()) {
    // Counted before the level is checked, so that the check can take this objective into account.
    level->ObjectiveDone();
    level->OnLevelCheck();
  }
}
