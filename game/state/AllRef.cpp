/*
 * Binds the level's shared references to their scene keys and answers which health bar, if any,
 * shows a given set of hit points.
 */
#include "game/state/AllRef.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"

NAVAL_REFLECT(AllRef) {
  r.Field("inputhadler", &AllRef::inputhadler)
      .Field("PlayerMain", &AllRef::PlayerMain)
      .Field("PlayerHealth", &AllRef::PlayerHealth)
      .Field("PlayerHealthBar", &AllRef::PlayerHealthBar)
      .Field("OnDeathUIOBJ", &AllRef::OnDeathUIOBJ)
      .Field("charactermanager", &AllRef::charactermanager)
      .Field("CameraManagerObj", &AllRef::CameraManagerObj)
      .Field("EnemyHealthSlider", &AllRef::EnemyHealthSlider)
      .Field("blminimap", &AllRef::blminimap)
      .Field("FXPlayerSound", &AllRef::FXPlayerSound)
      .Field("TransformingSound", &AllRef::TransformingSound)
      .Field("MissleLaunchSound", &AllRef::MissleLaunchSound);
}

// AllRef is the one kind of PlayerHealthDisplay: the record found is the same either way.
AllRef* AllRef::instance() { return dynamic_cast<AllRef*>(PlayerHealthDisplay::Current()); }

// Compares identity, not values: only the very component held in PlayerHealth gets the bar. The
// null test comes first because a null argument would otherwise equal an unset PlayerHealth. The
// result can still be null when no bar is set.
engine::Slider* AllRef::BarShowing(const engine::Component* points) const {
  return points && PlayerHealth.get() == points ? PlayerHealthBar.get() : nullptr;
}
