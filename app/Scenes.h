#pragma once

namespace naval {
// Registers every scene of the build list with the scene manager.
void RegisterScenes();
}  // namespace naval
