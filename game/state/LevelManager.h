#pragma once
// The one controller of the level scene: picks the level record of the chosen mode and level,
// shows the chosen ship and the level's objects, freezes the game under the level's instruction,
// runs the optional countdown, counts the open objectives and ends the level in completion
// (coins, next level opened) or failure. Also serves the level's buttons.
//
// Gameplay reports in two ways only: lower Objectives (by 1 as a rule, to 0 for a final
// checkpoint) or set GameManager::Instance().GameStatus = "Loose", then call OnLevelCheck(). Ships,
// bodies and the robot do so through LevelReports, which this answers.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/state/Game_Dialogues.h"
#include "game/state/LevelReports.h"
#include "game/state/Level_Data.h"
#include "game/state/SFX_Objects.h"

class LevelManager : public engine::Behaviour, public LevelReports {
  NAVAL_COMPONENT(LevelManager, engine::Behaviour)

 public:
  // The level scene's manager: the recorded one, else the first found in the loaded scenes
  // (then recorded). Null when the scene has none. The same as LevelReports::Current().
  static LevelManager* Instance();

  // ---- start values, used when the level scene is opened without the menus ----
  int StartMode = 1;
  int StartDifficulty = 0;
  int StartLevel = 1;
  int VehicalNo = 1;  // ship number

  float LevelTime = 0;  // remaining seconds of the running level
  int Objectives = 0;   // objectives still open; complete at 0 or below

  engine::Ref<engine::GameObject> PlayerUI;  // authored, not driven by the game
  std::vector<engine::Ref<engine::GameObject>> OffitemsForCityLevels;  // off in city levels
  std::vector<engine::Ref<engine::GameObject>> OnItemsForCityLevels;   // on in city levels
  // The selectable vehicles are children of PlayerMain.
  bool usingBusSelection = false;
  // The player's root object (a level trigger may replace it when the scene is created).
  engine::Ref<engine::GameObject> PlayerMain;
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  // Level records per mode; index = level number - 1.
  std::vector<Level_Data> LevelsMode1;
  std::vector<Level_Data> LevelsMode2;
  // The records of the current mode (set when the scene is created).
  std::vector<Level_Data> currentModeLevels;
  // One object per ship number; index = number - 1.
  std::vector<engine::Ref<engine::GameObject>> Ships;
  int Current = 0;  // level number being played
  bool isTimerEnabled = false;
  // Played by checkpoints as the player passes them.
  engine::Ref<engine::AudioSource> triggerAudio;
  // Analytics suffix: empty in mode 1, "_S", "_M" or "_H" in mode 2.
  std::string d;
  // Scratch list of the scene's sources while silencing it.
  std::vector<engine::Ref<engine::AudioSource>> allAudioSource;

  // Ends the level when no objective is open (won) or the status is "Loose" (lost); otherwise
  // does nothing, so callers may call it after every change.
  void OnLevelCheck() override;
  int ObjectiveDone() override { return Objectives -= 1; }

  // ---- buttons ----
  void HideInstruction();
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void NextLevel();
  void MainMenu();

  // ---- steps ----
  void SpawnPlayer();
  void ActivateLevel();
  void ShowInstruction();
  void GameTimer();  // one countdown tick; called by name once per game second
  void StopAllSounds();
  void UpdateLevel();
  void ShowAds(int sequence);
  engine::Routine OnLevelStatus();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The level's state and clock, and the launch's choices and progress that decide what comes next.
  void HashState(engine::StateHasher& hasher) const override;

  // The record being played (the nearest one when the level number has none), or null when the
  // mode has no records.
  const Level_Data* CurrentRecord() const;
  // True once the level has ended, won or lost (the end runs only once).
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
  int coinsAtStart_ = 0;  // the balance as the level started, to tell the player what it paid
};
