/*
 * Resets the frame rate, time scale and audio when the menu starts, then watches for the back key
 * while its buttons load scenes, open pages or quit. Scene loads go through SceneOpener, which
 * remembers a failed one until it is collected.
 */
#include "game/menus/MainMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/UINavigation.h"
#include "game/menus/SceneOpener.h"
#include "game/services/AdsUtility.h"

NAVAL_REFLECT(MainMenu) {
  r.Field("ExitDialog", &MainMenu::ExitDialog)
      .Field("developerPageUrl", &MainMenu::developerPageUrl)
      .Field("privacyPolicyUrl", &MainMenu::privacyPolicyUrl);
  r.Method("PlayBtn", &MainMenu::PlayBtn)
      .Method("TrainingBtn", &MainMenu::TrainingBtn)
      .Method("Exit", &MainMenu::Exit)
      .Method("MoreFunBtn", &MainMenu::MoreFunBtn)
      .Method("PrivacyPolicy", &MainMenu::PrivacyPolicy);
}

void MainMenu::Start() {
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetTimeScale(1);
  engine::AudioListener::pause = false;
  AdsUtility::hideBigBanner();
  AdsUtility::showBanner();
}

void MainMenu::Update() {
  // The back key: a dialog or panel over the menu answers it with its own cancel button first.
  const bool back = engine::Input::GetKeyDown("Escape") || engine::Input::GetKeyDown("GamepadB");
  // Without the cancelUsed check, a single press could close a panel and bring up the exit dialog
  // as well.
  if (!back || engine::World::Current().GetSystem<engine::UINavigation>().cancelUsed()) return;
  if (engine::GameObject* dialog = ExitDialog.get()) dialog->SetActive(true);
}

// Chosen by position in the build order, so moving scenes there changes what this opens; the
// training scene is found by name and is not affected.
void MainMenu::PlayBtn() { SceneOpener::Open(2); }
void MainMenu::TrainingBtn() { SceneOpener::Open("Training"); }
void MainMenu::Exit() { engine::Application::Quit(); }
void MainMenu::MoreFunBtn() { engine::Application::OpenURL(developerPageUrl); }
void MainMenu::PrivacyPolicy() { engine::Application::OpenURL(privacyPolicyUrl); }
