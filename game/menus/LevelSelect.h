#pragma once
// Mode, difficulty and level selection. Three panels in turn: the mode, in mode 2 the difficulty,
// then the level list of the chosen track, where levels beyond the saved progress are locked and
// the first locked one carries a badge that opens it for a rewarded ad. Starting a level loads the
// level scene under a loading bar. Reaching this screen marks the launch as having come through
// the menus, so the level scene plays the choices made here.
//
// Scene keys: "modePanel", "dificultyPanel", "levelsPanel", "Load_Screen" (objects), "Locked"
// (false: every level button is enabled), "LevelButtons" (level order, index 0 is level 1),
// "FillBar" (the loading bar image), "NextLevelUnlockButton" (the badge template, an inactive
// button placed on the first locked level), "levelsTitle" (the level list's title, which names the
// mode and, in mode 2, the difficulty it shows).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/services/RewardedVideoListenrer.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LevelSelect : public engine::Behaviour, public RewardedVideoListenrer {
  NAVAL_COMPONENT(LevelSelect, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> modePanel, dificultyPanel, levelsPanel;
  engine::Ref<engine::GameObject> Load_Screen;
  bool Locked = true;
  std::vector<engine::Ref<engine::Button>> LevelButtons;
  std::shared_ptr<engine::AsyncOperation> async;
  engine::Ref<engine::Image> FillBar;
  engine::Ref<engine::GameObject> NextLevelUnlockButton;
  engine::Ref<engine::GameObject> buttontoUnlockLevel;
  engine::Ref<engine::Text> levelsTitle;
  bool rewardedVideoCompleted = false;

  // ---- buttons ----
  void SelectMode(int selectedMode);
  void NextFromModeSelection();
  void SelectDeficultyLevel(int Level);
  void StartLevelSelection();
  void PlayLevel(int level);
  void StartGame();
  void BackBtn();
  void BackFromLevelsSelection();
  void BackFromDeficultyPanel();
  void GameQuit();

  // The level list's title for a mode and difficulty: "MODE 1 - PATROLS", "MODE 2 - HARD".
  static std::string LevelsTitle(int mode, int difficulty);
  // Refreshes the level list from the current track's progress.
  void LevelStatus();
  // The badge's click: a rewarded ad (or rewarded interstitial) for the next level.
  void UnlockLevelOnReward();

  // ---- reward listener ----
  void RewardedVideoComplete() override;
  void RewardedInterstatialComplete() override;
  void RewardedVideoSkip() override;
  void RewardedInterstatiaSkip() override;
  void RewardedVideoSkipp() { RewardedVideoSkip(); }
  void RewardedInterstatialSkipp() { RewardedInterstatiaSkip(); }

  void Start() override;
  void Update() override;

 private:
  engine::Routine CallBackClose();
};
