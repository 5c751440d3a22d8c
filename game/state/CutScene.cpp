/*
 * Plays an intro on one delayed call: enabling hides the controls and mini map, and Deactive, run
 * by the timer or by Skip, brings them back.
 */
#include "game/state/CutScene.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/CanvasGroup.h"

NAVAL_REFLECT(CutScene) {
  r.Field("Controls", &CutScene::Controls)
      .Field("ToDeactive", &CutScene::ToDeactive)
      .Field("ToActive", &CutScene::ToActive)
      .Field("MiniMap", &CutScene::MiniMap);
  r.Method("Deactive", &CutScene::Deactive).Method("Skip", &CutScene::Skip);
}

void CutScene::SetMiniMapAlpha(float alpha) {
  if (!MiniMap) return;
  if (auto* group = MiniMap->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void CutScene::OnEnable() {
  SetMiniMapAlpha(0);
  if (Controls) Controls->SetActive(false);
}

void CutScene::Start() { Invoke("Deactive", kLength); }

// An intro on an inactive object does not count, though done_ is still false there.
bool CutScene::Playing() const { return !done_ && gameObject()->activeInHierarchy() && enabled(); }

void CutScene::Skip() {
  if (!Playing()) return;
  // Without this the pending timer would run Deactive a second time.
  CancelInvoke("Deactive");
  Deactive();
}

void CutScene::Deactive() {
  // From here Playing is false, so a later Skip does nothing.
  done_ = true;
  SetMiniMapAlpha(1);
  if (ToActive) ToActive->SetActive(true);
  if (Controls) Controls->SetActive(true);
  if (ToDeactive) ToDeactive->SetActive(false);
}
