#include "app/Scenes.h"

#include "engine/desktop/DesktopApp.h"
#include "engine/io/BuildList.h"

namespace naval {

void RegisterScenes() {
  // The build list and every scene's objects are data (assets/scenes/, format in
  // engine/io/README.md); problems in the list are logged one line each.
  engine::RegisterBuildList();
  // The desktop showcase scene, by name only: `naval --scene DesktopTest`.
  engine::RegisterDesktopTestScene();
}

}  // namespace naval
