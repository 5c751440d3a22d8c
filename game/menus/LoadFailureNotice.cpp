/*
 * Polls SceneOpener every frame and puts up the notice when a load has failed. Taking the failure
 * also clears it, so each one is announced once, by whichever notice asks first.
 */
#include "game/menus/LoadFailureNotice.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"
#include "game/menus/SceneOpener.h"

NAVAL_REFLECT(LoadFailureNotice) { r.Field("panel", &LoadFailureNotice::panel).Field("message", &LoadFailureNotice::message); }

void LoadFailureNotice::Update() {
  const std::string failed = SceneOpener::TakeFailure();
  if (failed.empty()) return;
  if (engine::Text* text = message.get()) text->text = "Could not open " + failed + ". The log file says why.";
  if (engine::GameObject* go = panel.get()) {
    // Shown again from the start when it is already up.
    go->SetActive(false);
    go->SetActive(true);
  }
}
