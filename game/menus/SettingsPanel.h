#pragma once
// The settings panel of the main menu and the level's pause panel: music and effects volume, the
// window or the whole screen, the frame-rate readout (F3 switches it too), the ad consent question asked again (ConsentSettings, beside this
// component), the controls (ControlsPanel) and erasing the progress behind a confirmation. Every choice is kept in the settings file
// (engine/platform/UserSettings.h) at once, so it holds across launches; ApplySaved puts the
// stored choices into a fresh World when the game starts.
//
// Scene keys: "musicSlider", "effectsSlider" (0..1), "fullScreenToggle", "frameRateToggle", "resetConfirm" (the confirmation panel), "resetDone" (a notice shown after erasing).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

class SettingsPanel : public engine::Behaviour {
  NAVAL_COMPONENT(SettingsPanel, engine::Behaviour)

 public:
  engine::Ref<engine::Slider> musicSlider, effectsSlider;
  engine::Ref<engine::Toggle> fullScreenToggle;
  engine::Ref<engine::Toggle> frameRateToggle;
  engine::Ref<engine::GameObject> resetConfirm, resetDone;

  // The stored volumes into the current World's sound, the readout and the look tuning into its
  // screen and input (the screen mode is the front end's).
  static void ApplySaved();

  // ---- controls ----
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetFullScreen(bool fullScreen);
  void SetShowFrameRate(bool shown);
  void AskResetProgress();
  void ResetProgress();  // the confirmation's yes
  void CancelReset();

  void OnEnable() override;
  // The readout's toggle follows F3, which the window handles without the panel.
  void Update() override;
};
