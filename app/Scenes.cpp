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
  // Scenes opened by name only, read from assets/scenes/<name>.json: the ads test screen, the
  // training (the main menu's Training button; it ends in the ship selection), the set of the
  // intro film (tools/make-intro-film renders it) and the look's showcases.
  for (const char* name : {"AdsDemo", "Training", "IntroFilmSet", "Showcase_Fleet", "Showcase_Robot", "Showcase_Battle",
                           "Showcase_Harbour", "Showcase_Night", "Showcase_Storm"}) {
    engine::SceneManager::Register(name, -1, [name](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene(name, scene);
    });
  }
}

}  // namespace naval
