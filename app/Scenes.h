#pragma once

#include <string>

namespace naval {
// The scene that opens one level of the campaign directly, as the level list would.
std::string LevelSceneName(int mode, int difficulty, int level);
bool IsLevelScene(const std::string& name);
// The demo pilot, winning `levels` levels (0: on and on, for soak runs); started in one level's own
// scene it plays that level only, so that its recording ends there (a replay starts it the same way).
void StartDemoPilot(const std::string& scene, int levels = 3);
// Registers every scene of the build list with the scene manager.
void RegisterScenes();
}  // namespace naval
