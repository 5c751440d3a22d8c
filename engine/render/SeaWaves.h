#pragma once
// The sea's waves as the desktop renderer draws them (GlShaderSources.cpp, the sea's vertex shader),
// for code that must ride them: four travelling waves of falling length summed to -1..1, scaled to
// the crest height. Keep the two in step.
namespace engine {

struct SeaWaves {
  float height = 0.35f;  // crest above the water height, world units
  float length = 14;     // world units of the longest wave
  float speed = 1;       // 1: natural speed for that length

  // Height of the surface above the water height at world (x, z), `time` seconds into the game.
  float Height(float x, float z, float time) const;
};

}  // namespace engine
