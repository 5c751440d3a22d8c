/*
 * Moves the player's settings between the settings file, the running systems and the widgets.
 * ApplySaved carries stored values into the systems and needs no panel; OnEnable copies the
 * systems' state into the widgets; the setters change the system first and then write the file.
 * Erasing progress takes two steps, AskResetProgress and then ResetProgress, with CancelReset as
 * the way out.
 */
#include "game/menus/SettingsPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menus/ControlsPanel.h"
#include "game/state/Preferences.h"

using engine::UserSettings;

NAVAL_REFLECT(SettingsPanel) {
  r.Field("musicSlider", &SettingsPanel::musicSlider)
      .Field("effectsSlider", &SettingsPanel::effectsSlider)
      .Field("fullScreenToggle", &SettingsPanel::fullScreenToggle)
      .Field("frameRateToggle", &SettingsPanel::frameRateToggle)
      .Field("resetConfirm", &SettingsPanel::resetConfirm)
      .Field("resetDone", &SettingsPanel::resetDone);
  r.Method("SetMusicVolume", &SettingsPanel::SetMusicVolume)
      .Method("SetEffectsVolume", &SettingsPanel::SetEffectsVolume)
      .Method("SetFullScreen", &SettingsPanel::SetFullScreen)
      .Method("SetShowFrameRate", &SettingsPanel::SetShowFrameRate)
      .Method("AskResetProgress", &SettingsPanel::AskResetProgress)
      .Method("ResetProgress", &SettingsPanel::ResetProgress)
      .Method("CancelReset", &SettingsPanel::CancelReset);
}

namespace {
float StoredVolume(const char* key) {
  // A missing entry means full volume, and a stored number outside 0..1 is pulled in: 1.7 plays as
  // 1.
  return engine::Mathf::Clamp01(static_cast<float>(UserSettings::GetNumber("audio", key).value_or(1.0)));
}
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}
}  // namespace

void SettingsPanel::ApplySaved() {
  engine::AudioSystem& sound = engine::World::Current().GetSystem<engine::AudioSystem>();
  sound.musicVolume = StoredVolume("music");
  sound.effectsVolume = StoredVolume("effects");
  engine::Screen::SetShowFrameRate(UserSettings::GetBool("display", "frameRate").value_or(false));
  ControlsPanel::ApplySavedLook();
}

void SettingsPanel::OnEnable() {
  const engine::AudioSystem& sound = engine::World::Current().GetSystem<engine::AudioSystem>();
  // Filled without notifying, so that showing the current values does not run the change handlers
  // and write them back to the file.
  if (engine::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(sound.musicVolume);
  if (engine::Slider* s = effectsSlider.get()) s->SetValueWithoutNotify(sound.effectsVolume);
  if (engine::Toggle* t = fullScreenToggle.get()) t->SetIsOnWithoutNotify(engine::Screen::FullScreen());
  if (engine::Toggle* t = frameRateToggle.get()) t->SetIsOnWithoutNotify(engine::Screen::ShowFrameRate());
  // Both are closed on each opening, so a confirmation left open last time does not reappear.
  Show(resetConfirm, false);
  Show(resetDone, false);
}

void SettingsPanel::Update() {
  // The screen's state leads here: the toggle is touched when the two differ, and without
  // notifying, so following F3 does not call SetShowFrameRate.
  if (engine::Toggle* t = frameRateToggle.get(); t && t->isOn() != engine::Screen::ShowFrameRate())
    t->SetIsOnWithoutNotify(engine::Screen::ShowFrameRate());
}

void SettingsPanel::SetMusicVolume(float volume) {
  // Clamped before both uses, so the volume heard now equals the one ApplySaved restores later.
  volume = engine::Mathf::Clamp01(volume);
  engine::World::Current().GetSystem<engine::AudioSystem>().musicVolume = volume;
  UserSettings::SetNumber("audio", "music", volume);
}

void SettingsPanel::SetEffectsVolume(float volume) {
  volume = engine::Mathf::Clamp01(volume);
  engine::World::Current().GetSystem<engine::AudioSystem>().effectsVolume = volume;
  UserSettings::SetNumber("audio", "effects", volume);
}

void SettingsPanel::SetFullScreen(bool fullScreen) {
  engine::Screen::SetFullScreen(fullScreen);
  // ApplySaved does not read this key, unlike the frame-rate and volume entries.
  UserSettings::SetBool("window", "fullscreen", fullScreen);
}

void SettingsPanel::SetShowFrameRate(bool shown) {
  engine::Screen::SetShowFrameRate(shown);
  UserSettings::SetBool("display", "frameRate", shown);
}

void SettingsPanel::AskResetProgress() { Show(resetConfirm, true); }
void SettingsPanel::CancelReset() { Show(resetConfirm, false); }

void SettingsPanel::ResetProgress() {
  Preferences::Instance().Reset();
  engine::Log::Info("progress erased: every track back to level 1, no coins, only the first ship");
  Show(resetConfirm, false);
  Show(resetDone, true);
}
