#pragma once
// Between the scene manager's registry and the world that loads from it.
#include <string_view>

#include "engine/core/SceneManager.h"

namespace engine::detail {
const SceneBuilder* FindSceneBuilder(std::string_view name, int* buildIndex);
void NotifySceneLoaded(Scene& scene);
}  // namespace engine::detail
