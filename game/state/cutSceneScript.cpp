/*
 * Plays a timed cutscene as a coroutine launched by Start. Play hides the listed UI and switches
 * the listed objects off, waits, then calls Finish, which brings them back; Skip reaches the same
 * Finish early. The finished_ flag keeps an end cutscene from completing the level twice.
 */
#include "game/state/cutSceneScript.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(cutSceneScript) {
  r.Field("cutSceneTime", &cutSceneScript::cutSceneTime)
      .Field("isEndScene", &cutSceneScript::isEndScene)
      .Field("OnItem", &cutSceneScript::OnItem)
      .Field("ItemsOffBeforCutScene", &cutSceneScript::ItemsOffBeforCutScene)
      .Field("CameraOffBeforCutScene", &cutSceneScript::CameraOffBeforCutScene)
      .Method("Skip", &cutSceneScript::Skip);
}

void cutSceneScript::Start() { StartCoroutine(Play()); }

void cutSceneScript::SetUiShown(bool shown) {
  for (auto& group : ItemsOffBeforCutScene) {
    if (!group) continue;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
  }
}

engine::Routine cutSceneScript::Play() {
  started_ = true;
  if (OnItem) OnItem->SetActive(true);
  if (isEndScene) {
    // The vessel coasts to a halt under the camera rather than being steered by physics.
    LevelManager* level = LevelManager::Instance();
    if (level && level->PlayerMain) {
      if (auto* body = level->PlayerMain->GetComponentInChildren<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
  }
  SetUiShown(false);
  for (auto& go : CameraOffBeforCutScene)
    if (go) go->SetActive(false);

  co_await engine::WaitForSeconds(cutSceneTime);
  Finish();
}

void cutSceneScript::Skip() {
  if (!Playing()) return;
  StopAllCoroutines();
  Finish();
}

void cutSceneScript::Finish() {
  if (finished_) return;
  finished_ = true;
  if (isEndScene) {
    if (LevelManager* level = LevelManager::Instance()) {
      // Zeroed before the check, so that OnLevelCheck runs with no objectives left even if, say, 3
      // were still open.
      level->Objectives = 0;
      level->OnLevelCheck();
    }
  }
  // Each listed object comes back active, whatever its state was before the cutscene.
  for (auto& go : CameraOffBeforCutScene)
    if (go) go->SetActive(true);
  SetUiShown(true);
  if (OnItem) OnItem->SetActive(false);
  // Last, because the routine that may be running this belongs to the object being switched off.
  gameObject()->SetActive(false);
}
