#pragma once
// The main menu: the hub between the loading screen, ship selection and the levels. It runs the
// game unfrozen and audible again (a level left from its pause panel arrives frozen and paused),
// and the back key (Escape, the phone's back key, gamepad B) asks whether to leave, unless a
// panel over the menu took the key first.
//
// Scene keys: "ExitDialog" (the exit dialog panel), "developerPageUrl" and "privacyPolicyUrl" (the
// addresses the More games and Privacy buttons open).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MainMenu : public engine::Behaviour {
  NAVAL_COMPONENT(MainMenu, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> ExitDialog;
  std::string developerPageUrl = "https://play.google.com/store/apps/developer?id=Naval+Games";
  std::string privacyPolicyUrl = "https://navalgames.example.org/privacy";

  // ---- buttons ----
  void PlayBtn();      // ship selection (build index 2)
  void TrainingBtn();  // the training scene "Training", which ends in the ship selection
  void Exit();     // ends the game
  void MoreFunBtn();
  void PrivacyPolicy();

  void Start() override;
  void Update() override;
};
