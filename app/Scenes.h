#pragma once

#include <string>

namespace naval {
// The scene that opens one level of the campaign directly, as the level list would.
std::string LevelSceneName(int mode, int difficulty, int level);
bool IsLevelScene(const std::string& name);
// The demo pilot; started in one level's own scene it plays that level only, so that its recording
// ends there (a replay starts it the same way).
void StartDemoPilot(const std::string& scene);
// Registers every scene of the build list with the scene manager.
void RegisterScenes();
}  // namespace naval
