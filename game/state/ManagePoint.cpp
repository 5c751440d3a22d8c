/*
 * Reads the difficulty once at start and activates the matching objects. Nothing is switched off
 * here, so a set already active in the scene stays active at any difficulty.
 */
#include "game/state/ManagePoint.h"

#include "engine/core/ReflectionImpl.h"
#include "game/state/GameManager.h"

NAVAL_REFLECT(ManagePoint) {
  r.Field("cutscene", &ManagePoint::cutscene)
      .Field("PointSimple", &ManagePoint::PointSimple)
      .Field("PointMedium", &ManagePoint::PointMedium)
      .Field("PointHard", &ManagePoint::PointHard);
}

namespace {
// An unassigned reference is skipped without an error.
void Activate(const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* go = object.get()) go->SetActive(true);
}
}  // namespace

void ManagePoint::Start() {
  switch (GameManager::Instance().DifficultyLevel) {
    case 0:
      Activate(cutscene);
      Activate(PointSimple);
      break;
    case 1:
      Activate(PointMedium);
      break;
    case 2:
      Activate(PointHard);
      break;
    // Any other difficulty, such as 3, activates nothing.
    default:
      break;
  }
}
