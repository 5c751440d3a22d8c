/*
 * Exposes one reflected method that a button can call by name to switch to the main menu scene.
 */
#include "game/state/TaptoPlayScript.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"

NAVAL_REFLECT(TaptoPlayScript) { r.Method("LoadMenuScene", &TaptoPlayScript::LoadMenuScene); }

void TaptoPlayScript::LoadMenuScene() { engine::SceneManager::LoadScene("MainMenu"); }
