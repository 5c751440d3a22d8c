#include "app/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/io/BuildList.h"
#include "engine/io/SceneLoader.h"

namespace naval {

void RegisterScenes() {
  // The build list and every scene's objects are data (assets/scenes/, format in
  // engine/io/README.md); problems in the list are logged one line each.
  engine::RegisterBuildList();
  // The desktop showcase scene, by name only: `naval --scene DesktopTest`.
  engine::RegisterDesktopTestScene();
  // The ads test screen, by name only: `naval --scene AdsDemo`.
  engine::SceneManager::Register("AdsDemo", -1, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("AdsDemo", scene);
  });
  // The training, by name: the main menu's Training button; it ends in the ship selection.
  engine::SceneManager::Register("Training", -1, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("Training", scene);
  });
  // The set of the intro film, by name only: tools/make-intro-film renders it.
  engine::SceneManager::Register("IntroFilmSet", -1, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("IntroFilmSet", scene);
  });
}

}  // namespace naval
