/*
 * Advances a chain of checkpoints when the submarine enters the trigger: feedback first, then the
 * next link is revealed, then the level's count is updated and checked, and finally this object is
 * destroyed.
 */
#include "game/state/checkPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "engine/ui/MiniMapItem.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(checkPoint) { r.Field("NextCheckpoint", &checkPoint::NextCheckpoint); }

void checkPoint::OnTriggerEnter(engine::Collider* other) {
  if (passed_ || !other->CompareTag("Submarine")) return;
  // Set before any other work, so a second collider of the same vessel cannot lower the count
  // again.
  passed_ = true;
  LevelManager* level = LevelManager::Instance();
  if (level && level->triggerAudio) level->triggerAudio->Play();
  if (auto* marker = GetComponent<engine::MiniMapItem>()) marker->DestroyItem(true);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  engine::GameObject* next = NextCheckpoint.get();
  if (next) next->SetActive(true);
  if (level) {
    // With 3 objectives open, a middle checkpoint leaves 2; without a next one the count drops
    // straight to 0. It must change before OnLevelCheck is called.
    if (next) level->Objectives -= 1;
    else level->Objectives = 0;
    level->OnLevelCheck();
  }
  engine::Destroy(gameObject());
}
