#pragma once
// Animated caustics: the bright wandering light net that sunlight throws on the sea floor. Frames
// tile in both directions and the sequence loops, so a projector can cycle through them at any rate.
#include <vector>

#include "engine/procedural/ImageData.h"

namespace engine {

// size: pixels per side (clamped to 8..1024); frames: sequence length (at least 1). White light in RGB
// with the brightness also in alpha, for additive or alpha projection.
std::vector<ImageData> MakeCausticsFrames(int size = 128, int frames = 16);

}  // namespace engine
