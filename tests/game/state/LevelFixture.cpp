/*
 * Runs the real GamePlay scene for the level tests and records its state frame by frame. SetUp
 * prepares the saved store and registers the scenes; Play writes the player's choices into
 * GameManager, loads the scene and sees that a recorder is in place. Play has to come before
 * StartPlaying, Press and FulfilObjectives, which act on the loaded level.
 */
#include "LevelFixture.h"

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/GameManager.h"

using engine::GameObject;

namespace level_test {

NAVAL_REFLECT(LevelRecorder) {}

// Adds one Moment per frame while a LevelManager exists and none otherwise, so a position in
// moments need not equal the frame number; use the stored frame.
void LevelRecorder::LateUpdate() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm) return;
  // Asks for the object's own switch and ignores its parents, unlike LevelFlow::Shown, which asks
  // for the whole hierarchy.
  auto shown = [](const engine::Ref<GameObject>& go) { return go && go->activeSelf(); };
  Moment m;
  m.frame = engine::Time::frameCount();
  m.timeScale = engine::Time::timeScale();
  m.levelTime = lm->LevelTime;
  m.objectives = lm->Objectives;
  m.instruction = shown(lm->Game_Elements.Instruction_Panel);
  m.completePanel = shown(lm->Game_Elements.LevelComplete);
  m.failedPanel = shown(lm->Game_Elements.LevelFailed);
  m.countdownSound = shown(lm->SFX_Elements.CoundDownSFX);
  m.music = shown(lm->SFX_Elements.Background_SFX);
  m.jingle = lm->SFX_Elements.FXAudioSource && lm->SFX_Elements.FXAudioSource->isPlaying();
  m.audioPaused = engine::AudioListener::pause;
  m.lost = GameManager::Instance().IsLost();
  if (engine::Text* clock = lm->Game_Elements.Timer_txt.get()) {
    m.clock = clock->text;
    m.clockRed = clock->color == engine::Color::red();
  }
  moments.push_back(m);
}

void LevelFlow::SetUp() {
  // A test run as a later launch of the program keeps the store its earlier launch wrote.
  const char* phase = std::getenv("NAVAL_RESTART_PHASE");
  if (const char* store = std::getenv("NAVAL_RESTART_STORE")) storePath = store;
  // The store is wiped when no phase is set or the phase is "first"; any other value keeps it.
  state_test::FreshLaunch(storePath, /*wipeStore=*/!phase || std::string(phase) == "first");
  engine::Log::SetQuiet(true);  // the level's log lines are read from the capture
  // Analytics counts as ready, so that each event's name reaches the log.
  CustomAnalytics::IsFireBaseOkToUse = true;
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("MainMenu", 1, [](engine::Scene&) {
    GameObject::Create("MainMenuRoot");
    return true;
  });
  // The root has to be set before Play, since the GamePlay loader registered below runs only when
  // the scene is loaded.
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  engine::SceneManager::Register("GamePlay", 4, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("GamePlay", scene);
  });
}

void LevelFlow::TearDown() {
  engine::SceneManager::ClearRegistry();
  engine::Log::SetQuiet(false);
}

void LevelFlow::Play(int mode, int difficulty, int levelNumber, bool runFirstFrame, int ship) {
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentMode = mode;
  game.DifficultyLevel = difficulty;
  game.CurrentLevel = levelNumber;
  game.ShipSelected = ship;
  // The choices above are written before the load, so the scene comes up with them.
  if (!world.LoadSceneNow("GamePlay")) {
    std::string problems;
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) problems += "\n  " + line.text;
    // FAIL leaves only Play; the calling test carries on unless it checks for a fatal failure
    // itself.
    FAIL() << "the level scene did not load:" << problems;
  }
  // Called for its side effect: the recorder has to exist before the first frame for that frame to
  // be recorded.
  recorder();
  if (runFirstFrame) Frames(1);
}

void LevelFlow::StartPlaying() { Press("Canvas/InstructionPanel/PlayButton"); }

void LevelFlow::Press(const char* buttonPath) {
  GameObject* go = GameObject::Find(buttonPath);
  ASSERT_TRUE(go && go->activeInHierarchy()) << buttonPath << " is not on screen";
  go->GetComponent<engine::Button>()->Press();
}

// Skips the play itself: empties the counter and runs the level's own check at once, without
// waiting for a frame.
void LevelFlow::FulfilObjectives() {
  level().Objectives = 0;
  level().OnLevelCheck();
}

bool LevelFlow::Shown(const char* path) const {
  GameObject* go = GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// Reuses a recorder already in the world, so repeated calls add to one list of moments.
LevelRecorder& LevelFlow::recorder() {
  if (auto* r = engine::FindObjectOfType<LevelRecorder>()) return *r;
  return *GameObject::Create("Recorder")->AddComponent<LevelRecorder>();
}

}  // namespace level_test
