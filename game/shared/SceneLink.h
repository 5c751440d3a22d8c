#pragma once
// Buttons that move between screens: wire a button's click to Load (with the scene's name as the
// argument), PlaySavedLevel or Quit. The back key (Escape) opens `backScene` when one is set. What
// the placeholder screens use until the real menus are built. A screen with links is a menu, and
// menus run unfrozen: it sets the time scale back to 1 when it starts (a level left from its pause
// panel arrives frozen).
#include <string>

#include "engine/core/Behaviour.h"

class SceneLink : public engine::Behaviour {
  NAVAL_COMPONENT(SceneLink, engine::Behaviour)

 public:
  // The scene the back key opens; empty: the back key does nothing here.
  std::string backScene;

  // Opens the scene `sceneName` (a name of the build list, or "DesktopTest").
  void Load(const std::string& sceneName);
  // Opens the level scene at the furthest open level of the current mode and difficulty, as the
  // level list would, with the first ship when none has been chosen yet.
  void PlaySavedLevel();
  // Ends the game.
  void Quit();

  void Start() override;
  void Update() override;
};
