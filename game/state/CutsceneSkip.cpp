/*
 * Gathers the scene's three kinds of cutscene once in Start, then polls them each frame so the
 * button's visibility follows whether one is playing. Skip passes the request on to all of them.
 */
#include "game/state/CutsceneSkip.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "game/state/CutScene.h"
#include "game/state/camerascript.h"
#include "game/state/cutSceneScript.h"

NAVAL_REFLECT(CutsceneSkip) { r.Field("button", &CutsceneSkip::button).Method("Skip", &CutsceneSkip::Skip); }

void CutsceneSkip::Start() {
  // The true takes in inactive objects: LevelManager activates the level's object in its own
  // Start, which may come later.
  for (cutSceneScript* c : engine::FindObjectsOfType<cutSceneScript>(true)) timed_.emplace_back(c);
  for (camerascript* c : engine::FindObjectsOfType<camerascript>(true)) sequences_.emplace_back(c);
  for (CutScene* c : engine::FindObjectsOfType<CutScene>(true)) intros_.emplace_back(c);
}

bool CutsceneSkip::AnyPlaying() const {
  for (const auto& c : timed_)
    if (c && c->Playing()) return true;
  for (const auto& c : sequences_)
    if (c && c->Playing()) return true;
  for (const auto& c : intros_)
    if (c && c->Playing()) return true;
  return false;
}

void CutsceneSkip::Skip() {
  for (const auto& c : timed_)
    if (c) c->Skip();
  for (const auto& c : sequences_)
    if (c) c->Skip();
  // Idle intros are unaffected, as CutScene::Skip returns unless Playing.
  for (const auto& c : intros_)
    if (c) c->Skip();
}

void CutsceneSkip::Update() {
  engine::GameObject* shown = button.get();
  if (!shown) return;
  const bool playing = AnyPlaying();
  // Calls SetActive only when the state changes, not every frame.
  if (shown->activeSelf() != playing) shown->SetActive(playing);
}
