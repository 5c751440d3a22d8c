/*
 * Drives the level choice from the mode panel to the loading of the level scene. The buttons write
 * mode, difficulty and level into GameManager; CurrentTrack turns the first two into the progress
 * value from which LevelStatus enables level buttons and places the unlock badge. StartGame keeps
 * the load in async, which Update follows. A rewarded ad reports through the listener methods:
 * completion sets a flag, and the close starts CallBackClose, which raises the progress if the
 * flag is set.
 */
#include "game/menus/LevelSelect.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SceneOpener.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

NAVAL_REFLECT(LevelSelect) {
  r.Field("modePanel", &LevelSelect::modePanel)
      .Field("dificultyPanel", &LevelSelect::dificultyPanel)
      .Field("levelsPanel", &LevelSelect::levelsPanel)
      .Field("Load_Screen", &LevelSelect::Load_Screen)
      .Field("Locked", &LevelSelect::Locked)
      .Field("LevelButtons", &LevelSelect::LevelButtons)
      .Field("FillBar", &LevelSelect::FillBar)
      .Field("NextLevelUnlockButton", &LevelSelect::NextLevelUnlockButton)
      .Field("levelsTitle", &LevelSelect::levelsTitle);
  r.Method("SelectMode", &LevelSelect::SelectMode)
      .Method("NextFromModeSelection", &LevelSelect::NextFromModeSelection)
      .Method("SelectDeficultyLevel", &LevelSelect::SelectDeficultyLevel)
      .Method("StartLevelSelection", &LevelSelect::StartLevelSelection)
      .Method("PlayLevel", &LevelSelect::PlayLevel)
      .Method("StartGame", &LevelSelect::StartGame)
      .Method("BackBtn", &LevelSelect::BackBtn)
      .Method("BackFromLevelsSelection", &LevelSelect::BackFromLevelsSelection)
      .Method("BackFromDeficultyPanel", &LevelSelect::BackFromDeficultyPanel)
      .Method("GameQuit", &LevelSelect::GameQuit)
      .Method("UnlockLevelOnReward", &LevelSelect::UnlockLevelOnReward)
      .Method("RewardedVideoSkipp", &LevelSelect::RewardedVideoSkipp)
      .Method("RewardedInterstatialSkipp", &LevelSelect::RewardedInterstatialSkipp);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}

// The progress value of the current track and its property setter.
int& CurrentTrack() {
  GameManager& game = GameManager::Instance();
  return Preferences::Instance().Track(game.CurrentMode, game.DifficultyLevel);
}
}  // namespace

void LevelSelect::Start() {
  if (engine::Image* bar = FillBar.get()) bar->SetFillAmount(0);
  LevelStatus();
  GameManager::Instance().SessionStatus = 1;
  AdsUtility::showBanner();
  AdsUtility::hideBigBanner();
}

void LevelSelect::Update() {
  if (!async) return;
  if (async->failed) {
    // The notice says so; the player stays on the level list and may try again.
    async.reset();
    // Uncovers the panels again; with async dropped, Update returns early until StartGame stores a
    // new operation.
    Show(Load_Screen, false);
    return;
  }
  // A progress of 0.9 or more is drawn as a full bar, lower values as they are: 0.45 fills just
  // under half.
  if (engine::Image* bar = FillBar.get()) bar->SetFillAmount(async->progress >= 0.9f ? 1.0f : async->progress);
}

void LevelSelect::SelectMode(int selectedMode) { GameManager::Instance().CurrentMode = selectedMode; }

void LevelSelect::NextFromModeSelection() {
  if (GameManager::Instance().CurrentMode == 1) {
    StartLevelSelection();
    return;
  }
  Show(modePanel, false);
  Show(levelsPanel, false);
  Show(dificultyPanel, true);
}

void LevelSelect::SelectDeficultyLevel(int Level) {
  GameManager::Instance().DifficultyLevel = Level;
  LevelStatus();
}

void LevelSelect::StartLevelSelection() {
  Show(modePanel, false);
  Show(dificultyPanel, false);
  Show(levelsPanel, true);
  AdsUtility::showAd(true);
  LevelStatus();
}

// Records the choice and nothing more; the load begins in StartGame, so this has to run first for
// the new level to count.
void LevelSelect::PlayLevel(int level) { GameManager::Instance().CurrentLevel = level; }

void LevelSelect::StartGame() {
  Show(Load_Screen, true);
  AdsUtility::showAd(true);
  AdsUtility::showBigBanner(BigBannerPosition::Right, true);
  async = SceneOpener::Open("GamePlay");
}

// Steps back one place in the build order: from index 3 it opens index 2.
void LevelSelect::BackBtn() { SceneOpener::Open(SceneOpener::ActiveBuildIndex() - 1); }

void LevelSelect::BackFromLevelsSelection() {
  const bool mode1 = GameManager::Instance().CurrentMode == 1;
  Show(modePanel, mode1);
  Show(dificultyPanel, !mode1);
  Show(levelsPanel, false);
}

void LevelSelect::BackFromDeficultyPanel() {
  Show(modePanel, true);
  Show(dificultyPanel, false);
  Show(levelsPanel, false);
}

void LevelSelect::GameQuit() { engine::Application::Quit(); }

std::string LevelSelect::LevelsTitle(int mode, int difficulty) {
  if (mode != 2) return "MODE 1 - PATROLS";
  static constexpr const char* kDifficulty[] = {"EASY", "MEDIUM", "HARD"};
  // Clamping keeps the index inside the three names: -1 reads EASY and 5 reads HARD.
  return std::string("MODE 2 - ") + kDifficulty[std::clamp(difficulty, 0, 2)];
}

void LevelSelect::LevelStatus() {
  if (engine::Text* title = levelsTitle.get()) {
    const GameManager& game = GameManager::Instance();
    title->text = LevelsTitle(game.CurrentMode, game.DifficultyLevel);
  }
  // The value is both the number of unlocked levels and the index of the first locked one. With
  // progress 3, buttons 0 to 2 are enabled and button 3 gets the badge. Setting Locked to false
  // enables the buttons but does not change where the badge goes.
  const int open = CurrentTrack();
  for (size_t i = 0; i < LevelButtons.size(); ++i)
    if (engine::Button* b = LevelButtons[i].get()) b->interactable = static_cast<int>(i) < open || !Locked;
  // This method runs again after a choice or a reward, so the previous badge goes first; otherwise
  // badges would pile up or stay on a level of another track.
  if (engine::GameObject* old = buttontoUnlockLevel.get()) engine::Destroy(old);
  buttontoUnlockLevel = nullptr;
  // Progress at the end of the list leaves nothing to unlock: with 10 buttons and progress 10
  // there is no button 10 to index.
  if (open < 0 || open >= static_cast<int>(LevelButtons.size())) return;
  engine::Button* firstLocked = LevelButtons[static_cast<size_t>(open)].get();
  engine::GameObject* badgeTemplate = NextLevelUnlockButton.get();
  if (!firstLocked || !badgeTemplate) return;
  engine::GameObject* badge = engine::Instantiate(badgeTemplate, firstLocked->transform());
  badge->name = badgeTemplate->name;
  badge->transform()->SetLocalPosition({});
  badge->SetActive(true);
  buttontoUnlockLevel = badge;
  if (auto* click = badge->GetComponent<engine::Button>()) {
    // Calls the copy may carry are dropped, so a click runs just the handler added below.
    click->onClick.calls.clear();
    click->onClick.AddListener([this] { UnlockLevelOnReward(); }, this);
  }
}

void LevelSelect::UnlockLevelOnReward() {
  // A rewarded ad keeps the badge until the reward check after it closes; the rewarded
  // interstitial, the fallback, takes the badge away at once.
  if (AdsUtility::IsRewardedAvalable() && AdsUtility::showRewardedVideo(this)) return;
  if (AdsUtility::showRewardedInterstatial(this)) {
    if (engine::GameObject* badge = buttontoUnlockLevel.get()) engine::Destroy(badge);
    buttontoUnlockLevel = nullptr;
  }
}

void LevelSelect::RewardedVideoComplete() { rewardedVideoCompleted = true; }
void LevelSelect::RewardedInterstatialComplete() { rewardedVideoCompleted = true; }
void LevelSelect::RewardedVideoSkip() { StartCoroutine(CallBackClose()); }
void LevelSelect::RewardedInterstatiaSkip() { StartCoroutine(CallBackClose()); }

engine::Routine LevelSelect::CallBackClose() {
  // The short wait lets a completion that arrives just after the close still count. It runs on
  // real time, so a frozen time scale does not hold it up.
  co_await engine::WaitForSecondsRealtime(0.1f);
  if (!rewardedVideoCompleted) co_return;
  // Cleared before the progress is raised, so one reward opens one level and a later ad closed
  // early finds no flag.
  rewardedVideoCompleted = false;
  GameManager& game = GameManager::Instance();
  Preferences& prefs = Preferences::Instance();
  // Through the track's own property, which saves at once.
  const int next = CurrentTrack() + 1;
  // Mode 1 ignores the difficulty; in other modes 0 or less, 1, and anything else choose the
  // setter. Progress 3 is saved as 4, which opens button 3.
  if (game.CurrentMode == 1) prefs.SetLevelMode2(next);
  else if (game.DifficultyLevel <= 0) prefs.SetLevel(next);
  else if (game.DifficultyLevel == 1) prefs.SetLevelMedium(next);
  else prefs.SetLevelHard(next);
  if (engine::GameObject* badge = buttontoUnlockLevel.get()) engine::Destroy(badge);
  buttontoUnlockLevel = nullptr;
  LevelStatus();
}
