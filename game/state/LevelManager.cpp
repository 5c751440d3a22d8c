#include "game/state/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/services/AdsUtility.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "game/state/TrainingSteps.h"
#include "game/transformer/Character.h"

using engine::GameObject;
using engine::Ref;

NAVAL_REFLECT(LevelManager) {
  r.Field("StartMode", &LevelManager::StartMode)
      .Field("StartDifficulty", &LevelManager::StartDifficulty)
      .Field("StartLevel", &LevelManager::StartLevel)
      .Field("VehicalNo", &LevelManager::VehicalNo)
      .Field("LevelTime", &LevelManager::LevelTime)
      .Field("Objectives", &LevelManager::Objectives)
      .Field("PlayerUI", &LevelManager::PlayerUI)
      .Field("OffitemsForCityLevels", &LevelManager::OffitemsForCityLevels)
      .Field("OnItemsForCityLevels", &LevelManager::OnItemsForCityLevels)
      .Field("usingBusSelection", &LevelManager::usingBusSelection)
      .Field("PlayerMain", &LevelManager::PlayerMain)
      .Field("Game_Elements", &LevelManager::Game_Elements)
      .Field("SFX_Elements", &LevelManager::SFX_Elements)
      .Field("LevelsMode1", &LevelManager::LevelsMode1)
      .Field("LevelsMode2", &LevelManager::LevelsMode2)
      .Field("Ships", &LevelManager::Ships)
      .Field("triggerAudio", &LevelManager::triggerAudio);
  // GameTimer is started in Start and cancelled in OnLevelStatus by its name as a string, so the
  // three strings must stay the same.
  r.Method("OnLevelCheck", &LevelManager::OnLevelCheck)
      .Method("HideInstruction", &LevelManager::HideInstruction)
      .Method("PauseGame", &LevelManager::PauseGame)
      .Method("ResumeGame", &LevelManager::ResumeGame)
      .Method("RetryLevel", &LevelManager::RetryLevel)
      .Method("NextLevel", &LevelManager::NextLevel)
      .Method("MainMenu", &LevelManager::MainMenu)
      .Method("GameTimer", &LevelManager::GameTimer);
}

namespace {

// An empty reference is skipped, so a scene may leave slots it does not use unset.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.get()) go->SetActive(active);
}

// When the object or the point is missing nothing moves, and the object stays where the scene put
// it.
void PlaceAt(GameObject* object, const Ref<engine::Transform>& point) {
  if (!object || !point) return;
  object->transform()->SetPosition(point->position());
  object->transform()->SetRotation(point->rotation());
}

// ---- sound and text of the level UI (the engine's audio and UI models) ----
void PauseAllAudio(bool paused) { engine::AudioListener::pause = paused; }
void SetText(const Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}
void ColourTextRed(const Ref<engine::Text>& label) {
  if (engine::Text* t = label.get()) t->color = engine::Color::red();
}
void PlayOnce(const Ref<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (engine::AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

// "m:s" without leading zeros: 125 s shows "2:5".
std::string ClockText(float seconds) {
  // The cast drops the fraction and the floor at 0 hides a clock that has run below it: 59.9 shows
  // "0:59" and -1 shows "0:0".
  int whole = std::max(0, static_cast<int>(seconds));
  return std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
}

// What the completion paid: the level's 500, and any bonus paid during it (the training's first
// completion adds 50).
std::string RewardLine(int paid) {
  constexpr int kLevelPay = 500;
  if (paid <= kLevelPay) return "+" + std::to_string(paid) + " coins";
  return "+" + std::to_string(paid) + " coins (" + std::to_string(kLevelPay) + " + " + std::to_string(paid - kLevelPay) +
         " first-training bonus)";
}

}  // namespace

// LevelManager is the one kind of LevelReports: the level found is the same either way.
LevelManager* LevelManager::Instance() { return dynamic_cast<LevelManager*>(LevelReports::Current()); }

// Level numbers count from 1 and are clamped into the list: with 10 records, 12 gives index 9 and
// 0 gives index 0. The empty list must be ruled out first, because a clamp from 1 to 0 is
// undefined. The pointer refers into currentModeLevels, so it lasts only until that list is
// assigned again.
const Level_Data* LevelManager::CurrentRecord() const {
  if (currentModeLevels.empty()) return nullptr;
  // A level number beyond the records plays the nearest record (the error was logged at start).
  size_t index = static_cast<size_t>(std::clamp(Current, 1, static_cast<int>(currentModeLevels.size())) - 1);
  return &currentModeLevels[index];
}

void LevelManager::Awake() {
  Record(this);
  GameManager& game = GameManager::Instance();
  if (game.SessionStatus != 1) {
    // Opened without the menus: play the scene's own start values.
    game.CurrentLevel = StartLevel;
    game.CurrentMode = StartMode;
    game.DifficultyLevel = StartDifficulty;
    game.ShipSelected = VehicalNo;
  }
  Current = game.CurrentLevel;
  currentModeLevels = game.CurrentMode == 1 ? LevelsMode1 : LevelsMode2;
  if (Current < 1 || Current > static_cast<int>(currentModeLevels.size())) {
    engine::Log::Error("LevelManager: mode " + std::to_string(game.CurrentMode) + " has no level record " +
                       std::to_string(Current) + " (" + std::to_string(currentModeLevels.size()) + " records)");
  }
  const Level_Data* record = CurrentRecord();
  if (game.CurrentMode == 1 && record && record->isCityLevel) {
    for (const auto& item : OffitemsForCityLevels) SetActive(item, false);
    for (const auto& item : OnItemsForCityLevels) SetActive(item, true);
  }
}

void LevelManager::Start() {
  GameManager& game = GameManager::Instance();
  d = game.CurrentMode == 2 ? std::string(Preferences::TrackSuffix(2, game.DifficultyLevel)) : std::string();
  CustomAnalytics::logDesignEvent("Start_Mode_" + std::to_string(game.CurrentMode) + d + "_Level" +
                                  std::to_string(Current));
  game.gameover = false;
  game.GameStatus.clear();
  coinsAtStart_ = Preferences::Instance().Coins();

  const Level_Data* record = CurrentRecord();
  isTimerEnabled = record && record->isTimeBased;
  SetActive(Game_Elements.Timer, isTimerEnabled);

  SpawnPlayer();
  ActivateLevel();
  ShowInstruction();
  // On game time: the clock stands still while the instruction (or pause) holds time at 0.
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0, 1);
  AdsUtility::showBanner();
  AdsUtility::hideBigBanner();
}

// Saved progress and coins are included beside the level's own counters because a win changes them
// through UpdateLevel.
void LevelManager::HashState(engine::StateHasher& hasher) const {
  hasher.Add(Current);
  hasher.Add(Objectives);
  hasher.Add(LevelTime);
  hasher.Add(isTimerEnabled);
  hasher.Add(ended_);
  const GameManager& game = GameManager::Instance();
  hasher.Add(game.GameStatus);
  hasher.Add(game.CurrentMode);
  hasher.Add(game.DifficultyLevel);
  hasher.Add(game.CurrentLevel);
  hasher.Add(game.ShipSelected);
  hasher.Add(game.gameover);
  const Preferences& prefs = Preferences::Instance();
  for (int value : {prefs._level, prefs._levelMode2, prefs._levelmedium, prefs._levelhard, prefs._coins})
    hasher.Add(value);
}

void LevelManager::OnDestroy() {
  Forget(this);
}

void LevelManager::SpawnPlayer() {
  GameManager& game = GameManager::Instance();
  const int ship = game.ShipSelected;
  // Ship numbers count from 1, so ship 3 is Ships[2]. A bad number is logged only when the scene
  // lists ships at all, and the rest of the method still runs.
  if (ship >= 1 && ship <= static_cast<int>(Ships.size())) {
    SetActive(Ships[ship - 1], true);
    // The chosen vessel is the sea form of the player's transforming machine.
    if (Character* machine = Character::Find()) machine->UseSeaForm(Ships[ship - 1].get());
  } else if (!Ships.empty()) {
    engine::Log::Error("LevelManager: no ship " + std::to_string(ship) + " among " + std::to_string(Ships.size()) +
                       " ships");
  }
  const Level_Data* record = CurrentRecord();
  GameObject* player = PlayerMain.get();
  if (!record || !player) return;
  if (usingBusSelection) {
    engine::Transform* root = player->transform();
    // Every child is hidden first, so that just the chosen vehicle is left showing.
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
    // The vehicle last shown on the ship selection screen; equal to the chosen ship.
    const int vehicle = ship;
    if (vehicle >= 1 && vehicle <= root->childCount()) {
      GameObject* chosen = root->GetChild(vehicle - 1)->gameObject();
      chosen->SetActive(true);
      // The vehicle itself is moved to the spawn point; the root that holds it stays put.
      PlaceAt(chosen, record->SpawnPoint);
    } else {
      engine::Log::Error("LevelManager: PlayerMain '" + player->name + "' has no vehicle " + std::to_string(vehicle));
    }
  } else if (game.CurrentMode == 1) {
    PlaceAt(player, record->SpawnPoint);
  }
}

void LevelManager::ActivateLevel() {
  GameManager& game = GameManager::Instance();
  // Switching all off before one on means the played level still ends up active if two records
  // share an object.
  for (const Level_Data& level : currentModeLevels) SetActive(level.LevelObject, false);
  const Level_Data* record = CurrentRecord();
  if (!record) return;
  SetActive(record->LevelObject, true);
  Objectives = record->Objective;
  LevelTime = record->LevelTime;
  // The clock ends the level only on reaching 0 exactly: a fraction would count past it forever.
  if (LevelTime != std::round(LevelTime)) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", LevelTime);
    engine::Log::Warning("LevelManager: level " + std::to_string(Current) + " time " + seconds +
                         " s is not whole seconds; rounded");
    // Halves round away from zero, so 90.5 becomes 91. The assignment follows the warning so that
    // the log shows the record's own value.
    LevelTime = std::round(LevelTime);
  }
  if (game.CurrentMode == 1) {
    SetActive(Game_Elements.MissileButton, false);
  } else if (Current == 1 || Current == 2) {
    // From mode-2 level 3 on, the button stays as the scene has it. The times set below replace
    // the record's after the rounding, so they must be whole seconds themselves; any other
    // difficulty keeps the record's time.
    SetActive(Game_Elements.MissileButton, false);
    // The first two mode-2 levels are tightened on medium and hard.
    if (game.DifficultyLevel == 1) LevelTime = Current == 1 ? 150.0f : 200.0f;
    else if (game.DifficultyLevel == 2) LevelTime = 100.0f;
  }
}

void LevelManager::ShowInstruction() {
  PauseAllAudio(true);
  if (const Level_Data* record = CurrentRecord()) SetText(Game_Elements.InstructionText, record->Instruction);
  SetActive(Game_Elements.Instruction_Panel, true);
  // Game time stays at 0 until HideInstruction sets it back to 1.
  engine::Time::SetTimeScale(0);
}

void LevelManager::HideInstruction() {
  PauseAllAudio(false);
  engine::Time::SetTimeScale(1);
  SetActive(Game_Elements.Instruction_Panel, false);
}

// Each tick takes one second before the text is drawn, and the first comes with no delay, so a 150
// s level first shows "2:29". Counting stops once the clock is below 0, on a loss, or when
// Objectives is negative.
void LevelManager::GameTimer() {
  const bool lost = GameManager::Instance().IsLost();
  if (LevelTime >= 0 && !lost && Objectives >= 0) LevelTime -= 1;
  SetText(Game_Elements.Timer_txt, ClockText(LevelTime));
  if (LevelTime > 0 && LevelTime <= 15) {
    ColourTextRed(Game_Elements.Timer_txt);
    SetActive(SFX_Elements.CoundDownSFX, true);
  } else if (LevelTime == 0 && !lost && Objectives > 0) {
    // The status has to be set before OnLevelCheck, which reads it to tell a loss from a level
    // still in play.
    GameManager::Instance().GameStatus = GameManager::Loose;
    SetActive(SFX_Elements.CoundDownSFX, false);
    OnLevelCheck();
  }
}

void LevelManager::OnLevelCheck() {
  // The end runs once: a second report after the end (two triggers in one step, a death after a
  // loss) must not pay the coins again.
  if (ended_) return;
  const bool lost = GameManager::Instance().IsLost();
  std::shared_ptr<engine::AudioClip> jingle;
  // With objectives left and no loss the method returns before ended_ is set, so it can be called
  // at any time during play.
  if (Objectives <= 0) jingle = SFX_Elements.LevelCompleteSFX;
  else if (lost) jingle = SFX_Elements.LevelFailedSFX;
  else return;
  ended_ = true;
  SetActive(SFX_Elements.Background_SFX, false);
  // The sources are silenced before the jingle starts, since disabling them afterwards would cut
  // it off.
  StopAllSounds();
  PlayOnce(SFX_Elements.FXAudioSource, jingle);
  StartCoroutine(OnLevelStatus());
}

engine::Routine LevelManager::OnLevelStatus() {
  co_await engine::WaitForSeconds(0);
  CancelInvoke("GameTimer");
  SetActive(SFX_Elements.CoundDownSFX, false);
  GameManager& game = GameManager::Instance();
  const std::string level =
      std::to_string(game.CurrentMode) + d + "_Level" + std::to_string(game.CurrentLevel);
  if (!game.IsLost()) {
    UpdateLevel();
    SetText(Game_Elements.RewardText, RewardLine(Preferences::Instance().Coins() - coinsAtStart_));
    SetActive(Game_Elements.LevelComplete, true);
    CustomAnalytics::logDesignEvent("Complete_Mode_" + level);
  } else {
    SetActive(Game_Elements.LevelFailed, true);
    CustomAnalytics::logDesignEvent("Fail_Mode_" + level);
  }
  ShowAds(0);
  engine::Time::SetTimeScale(0);
}

void LevelManager::StopAllSounds() {
  allAudioSource.clear();
  for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) allAudioSource.push_back(source);
  for (const auto& source : allAudioSource)
    if (source) source->SetEnabled(false);
  // The effects source was disabled with the rest and is switched back on, because OnLevelCheck
  // plays the jingle through it next.
  if (engine::AudioSource* fx = SFX_Elements.FXAudioSource.get()) fx->SetEnabled(true);
}

void LevelManager::UpdateLevel() {
  GameManager& game = GameManager::Instance();
  Preferences& prefs = Preferences::Instance();
  prefs.AddCoins(500);  // every completion pays, a replayed level too
  prefs.AdvanceTrack(game.CurrentMode, game.DifficultyLevel, Current, static_cast<int>(currentModeLevels.size()));
}

void LevelManager::ShowAds(int) {
  AdsUtility::showBigBanner(BigBannerPosition::Right, true);
  AdsUtility::showAd(true);
}

void LevelManager::PauseGame() {
  if (ended_) return;  // an ended level is already frozen under its panel
  ShowAds(0);
  engine::Time::SetTimeScale(0);
  PauseAllAudio(true);
}

// Undoes PauseGame: the big banner goes, game time runs at 1 and sound returns.
void LevelManager::ResumeGame() {
  if (ended_) return;  // only retry, next level or the main menu leave an ended level
  AdsUtility::hideBigBanner();
  engine::Time::SetTimeScale(1);
  PauseAllAudio(false);
}

// The level number stays in GameManager, so the same call serves NextLevel once it has raised that
// number.
void LevelManager::RetryLevel() {
  SetActive(Game_Elements.LoadingScreen, true);
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  // Scenes made in code have no build index; they reload by name.
  if (scene->buildIndex >= 0) engine::SceneManager::LoadScene(scene->buildIndex);
  else engine::SceneManager::LoadScene(scene->name);
}

void LevelManager::NextLevel() {
  // A scene of one level of its own has no next one: the training goes on to the ship selection,
  // as its own end does, the others back to the menu.
  if (Current >= static_cast<int>(currentModeLevels.size())) {
    if (TrainingSteps::Find()) {
      SetActive(Game_Elements.LoadingScreen, true);
      engine::Time::SetTimeScale(1);
      engine::SceneManager::LoadScene("VehicleSelection");
    } else {
      MainMenu();
    }
    return;
  }
  // Levels come in chapters of five: after levels 5 and 10 the player returns to the menu.
  if (Current % 5 != 0 && Current < 10) {
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentLevel += 1;
    SetActive(Game_Elements.LoadingScreen, true);
    engine::Time::SetTimeScale(1);
    RetryLevel();
  } else {
    MainMenu();
  }
}

void LevelManager::MainMenu() {
  SetActive(Game_Elements.LoadingScreen, true);
  // Leaving from the pause panel must not carry the global sound pause into the menus.
  PauseAllAudio(false);
  // The menu is loaded by build index, so its place in the build's scene list matters.
  engine::SceneManager::LoadScene(1);
}
