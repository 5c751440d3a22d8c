#include "LevelFixture.h"

#include <cstdlib>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/Checkpoints.h"
#include "game/state/GameManager.h"
#include "game/state/PanelSwitch.h"
#include "game/state/StandInVessel.h"

using engine::GameObject;

namespace level_test {

NAVAL_REFLECT(LevelRecorder) {}

void LevelRecorder::LateUpdate() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm) return;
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
  m.lost = GameManager::Instance().IsLost();
  if (engine::Text* clock = lm->Game_Elements.Timer_txt.get()) {
    m.clock = clock->text;
    m.clockRed = clock->color == engine::Color::red();
  }
  moments.push_back(m);
}

namespace {

GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->SetActive(active);
  return go;
}

struct Record {
  int objective;
  float time;  // 0: not timed
};
// Objective counts and time limits of the scene file's records.
const Record kMode1[10] = {{3, 0}, {4, 90}, {3, 0}, {5, 120}, {4, 150}, {3, 100}, {6, 120}, {4, 0}, {5, 150}, {7, 200}};
const Record kMode2[10] = {{3, 180}, {4, 240}, {4, 180}, {5, 200}, {5, 240},
                           {5, 180}, {6, 240}, {6, 220}, {7, 260}, {8, 300}};

}  // namespace

bool BuildGamePlay(engine::Scene&) {
  GameObject* managerObject = GameObject::Create("LevelManager");
  auto* lm = managerObject->AddComponent<LevelManager>();

  GameObject* player = Child(nullptr, "Player");
  lm->PlayerMain = player;
  for (int i = 1; i <= 5; ++i) {
    GameObject* ship = Child(player, "Ship" + std::to_string(i), false);
    ship->SetTag("Submarine");
    auto* body = ship->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    ship->AddComponent<engine::SphereCollider>()->radius = 3;
    ship->AddComponent<StandInVessel>()->speed = 16.0f + 2 * i;
    lm->Ships.push_back(ship);
  }

  GameObject* levels = Child(nullptr, "Levels");
  for (int mode = 1; mode <= 2; ++mode) {
    GameObject* modeRoot = Child(levels, "Mode" + std::to_string(mode));
    for (int i = 0; i < 10; ++i) {
      const Record& r = (mode == 1 ? kMode1 : kMode2)[i];
      GameObject* levelObject = Child(modeRoot, "Level" + std::to_string(i + 1), false);
      GameObject* spawn = Child(levelObject, "Spawn");
      spawn->transform()->localPosition = engine::Vector3(mode == 1 ? 600.0f * i : 0, 0, 0);
      if (mode == 1 && i == 0) {
        // The first level's three buoys lie straight ahead of its spawn point.
        for (int k = 1; k <= 3; ++k) {
          GameObject* buoy = Child(levelObject, "Buoy" + std::to_string(k));
          buoy->transform()->localPosition = engine::Vector3(0, 0, 70.0f * k);
          auto* volume = buoy->AddComponent<engine::BoxCollider>();
          volume->isTrigger = true;
          volume->size = engine::Vector3(16, 12, 6);
          buoy->AddComponent<Checkpoints>();
        }
      }
      Level_Data data;
      data.LevelObject = levelObject;
      data.SpawnPoint = spawn->transform();
      data.Objective = r.objective;
      data.isTimeBased = r.time > 0;
      data.LevelTime = r.time;
      data.Instruction = "Mode " + std::to_string(mode) + " level " + std::to_string(i + 1);
      (mode == 1 ? lm->LevelsMode1 : lm->LevelsMode2).push_back(data);
    }
  }

  GameObject* canvas = Child(nullptr, "Canvas");
  canvas->AddComponent<engine::Canvas>();
  Game_Dialogues& ui = lm->Game_Elements;
  auto button = [](GameObject* panel, const char* name, std::vector<std::pair<engine::Object*, const char*>> calls) {
    auto* b = Child(panel, name)->AddComponent<engine::Button>();
    for (auto [target, method] : calls) b->onClick.AddCall(target, method);
  };
  GameObject* hud = Child(canvas, "HUD");
  ui.MissileButton = Child(hud, "MissileButton");
  GameObject* pause = Child(canvas, "PausePanel", false);
  auto* pauseSwitch = pause->AddComponent<PanelSwitch>();
  button(hud, "PauseButton", {{pauseSwitch, "Show"}, {lm, "PauseGame"}});
  button(pause, "ResumeButton", {{pauseSwitch, "Hide"}, {lm, "ResumeGame"}});
  ui.Timer = Child(canvas, "TimerPanel", false);
  ui.Timer_txt = Child(ui.Timer, "TimerText")->AddComponent<engine::Text>();
  ui.Instruction_Panel = Child(canvas, "InstructionPanel", false);
  ui.InstructionText = Child(ui.Instruction_Panel, "InstructionText")->AddComponent<engine::Text>();
  button(ui.Instruction_Panel, "PlayButton", {{lm, "HideInstruction"}});
  ui.LevelComplete = Child(canvas, "LevelCompletePanel", false);
  button(ui.LevelComplete, "NextButton", {{lm, "NextLevel"}});
  button(ui.LevelComplete, "MenuButton", {{lm, "MainMenu"}});
  ui.LevelFailed = Child(canvas, "LevelFailedPanel", false);
  button(ui.LevelFailed, "RetryButton", {{lm, "RetryLevel"}});
  button(ui.LevelFailed, "MenuButton", {{lm, "MainMenu"}});
  ui.LoadingScreen = Child(canvas, "LoadingScreen", false);

  GameObject* audio = Child(nullptr, "Audio");
  lm->SFX_Elements.Background_SFX = Child(audio, "Music");
  lm->SFX_Elements.CoundDownSFX = Child(audio, "CountDown", false);
  return true;
}

void LevelFlow::SetUp() {
  // A test run as a later launch of the program keeps the store its earlier launch wrote.
  const char* phase = std::getenv("NAVAL_RESTART_PHASE");
  if (const char* store = std::getenv("NAVAL_RESTART_STORE")) storePath = store;
  state_test::FreshLaunch(storePath, /*wipeStore=*/!phase || std::string(phase) == "first");
  engine::Log::SetQuiet(true);  // the level's log lines are read from the capture
  // Analytics counts as ready, so that each event's name reaches the log.
  CustomAnalytics::IsFireBaseOkToUse = true;
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("MainMenu", 1, [](engine::Scene&) {
    GameObject::Create("MainMenuRoot");
    return true;
  });
  engine::SceneManager::Register("GamePlay", 4, BuildGamePlay);
}

void LevelFlow::TearDown() {
  engine::SceneManager::ClearRegistry();
  CustomAnalytics::IsFireBaseOkToUse = false;
  engine::PlayerPrefs::Close();
  engine::Log::SetQuiet(false);
}

void LevelFlow::Play(int mode, int difficulty, int levelNumber) {
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentMode = mode;
  game.DifficultyLevel = difficulty;
  game.CurrentLevel = levelNumber;
  game.ShipSelected = 1;
  ASSERT_TRUE(world.LoadSceneNow("GamePlay"));
  recorder();
  Frames(1);
}

void LevelFlow::StartPlaying() { Press("Canvas/InstructionPanel/PlayButton"); }

void LevelFlow::Press(const char* buttonPath) {
  GameObject* go = GameObject::Find(buttonPath);
  ASSERT_TRUE(go && go->activeInHierarchy()) << buttonPath << " is not on screen";
  go->GetComponent<engine::Button>()->Press();
}

void LevelFlow::FulfilObjectives() {
  level().Objectives = 0;
  level().OnLevelCheck();
}

bool LevelFlow::Shown(const char* path) const {
  GameObject* go = GameObject::Find(path);
  return go && go->activeInHierarchy();
}

LevelRecorder& LevelFlow::recorder() {
  if (auto* r = engine::FindObjectOfType<LevelRecorder>()) return *r;
  return *GameObject::Create("Recorder")->AddComponent<LevelRecorder>();
}

}  // namespace level_test
