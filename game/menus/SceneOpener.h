#pragma once
// How the menus move between scenes: every change goes through an asynchronous load that is
// watched, so a scene that fails to load (a broken data file, a name missing from the build list)
// is told to the player by the screen's LoadFailureNotice while the game stays where it was.
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

namespace SceneOpener {

// Starts loading the scene; the operation is watched for failure. Never null.
std::shared_ptr<engine::AsyncOperation> Open(const std::string& sceneName);
// By build index; an index with no scene fails at once (and is reported the same way).
std::shared_ptr<engine::AsyncOperation> Open(int buildIndex);
// The build index of the active scene, or -1.
int ActiveBuildIndex();

// The name of a watched load that failed since the last call, or empty; clears it.
std::string TakeFailure();

}  // namespace SceneOpener
