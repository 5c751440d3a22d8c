#include "app/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/io/BuildList.h"
#include "engine/io/SceneLoader.h"
#include "game/shared/SceneLink.h"

namespace naval {

void RegisterScenes() {
  // The build list and every scene's objects are data (assets/scenes/, format in
  // engine/io/README.md); problems in the list are logged one line each.
  engine::RegisterBuildList();
  // The desktop showcase scene, by name only: `naval --scene DesktopTest`, or the main menu's
  // Showcase button. In the game the back key returns from it to the main menu.
  engine::SceneManager::Register(engine::kDesktopTestScene, -1, [](engine::Scene& scene) {
    if (!engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene(engine::kDesktopTestScene, scene))
      return false;
    engine::GameObject::Create("Back")->AddComponent<SceneLink>()->backScene = engine::SceneManager::NameOfBuildIndex(1);
    return true;
  });
  // The set of the intro film, by name only: tools/make-intro-film renders it.
  engine::SceneManager::Register("IntroFilmSet", -1, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("IntroFilmSet", scene);
  });
}

}  // namespace naval
