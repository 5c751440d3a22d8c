#pragma once
// The layers the robot's rays meet: its ground checks, its aim and the aim assist's line of sight.
#include "engine/core/Tags.h"

namespace MTP {

// Every layer but the sea surface and the climbing layers (the robot's own bones are on these).
inline constexpr engine::LayerMask kGroundLayers = engine::LayerMask(
    ~((1u << engine::Layers::Water) | (1u << engine::Layers::Obstical) | (1u << engine::Layers::Climber)));

}  // namespace MTP
