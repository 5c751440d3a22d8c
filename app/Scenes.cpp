#include "app/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace naval {

void RegisterScenes() {
  // Until the scenes are read from data files, the start-up scene is a single announcer.
  engine::SceneManager::Register("Tap_to_play", 0, [](engine::Scene&) {
    engine::GameObject::Create("Startup");
    engine::Log::Info("Tap_to_play: start-up scene built");
    return true;
  });
}

}  // namespace naval
