#include "app/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/io/BuildList.h"
#include "engine/io/SceneLoader.h"
#include "game/bot/DemoPilot.h"
#include "game/state/GameManager.h"

namespace naval {

std::string LevelSceneName(int mode, int difficulty, int level) {
  return "Level " + std::to_string(mode) + "-" + std::to_string(difficulty) + "-" + std::to_string(level);
}

bool IsLevelScene(const std::string& name) { return name.rfind("Level ", 0) == 0; }

void StartDemoPilot(const std::string& scene, int levels) {
  DemoPilot* pilot = engine::GameObject::Create("Demo pilot")->AddComponent<DemoPilot>();
  pilot->levelsToPlay = IsLevelScene(scene) ? 1 : levels;
}

void RegisterScenes() {
  // The build list and every scene's objects are data (assets/scenes/, format in
  // engine/io/README.md); problems in the list are logged one line each.
  engine::RegisterBuildList();
  // The desktop showcase scene, by name only: `naval --scene DesktopTest`.
  engine::RegisterDesktopTestScene();
  // Scenes opened by name only, read from assets/scenes/<name>.json: the ads test screen, the
  // training (the main menu's Training button; it ends in the ship selection), a land battle, the set of the
  // intro film (tools/make-intro-film renders it) and the look's showcases.
  for (const char* name : {"AdsDemo", "Training", "ShoreAssault", "IntroFilmSet", "Showcase_Fleet", "Showcase_Robot", "Showcase_RobotClips", "Showcase_Battle",
                           "Showcase_Harbour", "Showcase_Night", "Showcase_Storm"}) {
    engine::SceneManager::Register(name, -1, [name](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene(name, scene);
    });
  }
  // Each level of the campaign by name, opened as the level list opens it: "Level M-D-L" (mode,
  // difficulty 0 easy to 2 hard, level; mode 1 has difficulty 0 only). A later level reached from it
  // (next level) keeps the choice the level scene made.
  for (int mode = 1; mode <= 2; ++mode)
    for (int difficulty = 0; difficulty < (mode == 1 ? 1 : 3); ++difficulty)
      for (int level = 1; level <= 10; ++level)
        engine::SceneManager::Register(LevelSceneName(mode, difficulty, level), -1, [=](engine::Scene& scene) {
          GameManager& game = GameManager::Instance();
          if (game.SessionStatus != 1) {
            game.SessionStatus = 1;
            game.CurrentMode = mode;
            game.DifficultyLevel = difficulty;
            game.CurrentLevel = level;
            game.ShipSelected = 1;
          }
          return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("GamePlay", scene);
        });
}

}  // namespace naval
