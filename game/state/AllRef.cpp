/*
 * Binds the level's shared references to their scene names and finds the directory that holds
 * them. The result is kept in a slot per World, so the scene search runs only while that slot is
 * empty.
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

engine::PerWorld<engine::Ref<AllRef>> AllRef::_allref;

AllRef* AllRef::instance() {
  // The slot belongs to a World, so this test has to come before get().
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<AllRef>& found = _allref.get();
  // A search that finds nothing leaves the slot empty, and the next call searches again.
  if (!found) found = engine::FindObjectOfType<AllRef>();
  return found.get();
}
