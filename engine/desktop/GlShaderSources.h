#pragma once
// Desktop backend: the GLSL 3.30 core sources of the forward renderer's programs.
namespace engine::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSeaVertex;
extern const char* const kSeaFragment;
extern const char* const kDepthVertex;     // the sun's shadow map
extern const char* const kDepthFragment;
extern const char* const kUnlitVertex;    // billboards and lines
extern const char* const kUnlitFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::glsl
