#pragma once
// The one door to tinygltf: glTF 2.0 files (.glb binary or .gltf text with embedded or neighbouring
// buffers) read into a Model. Reads meshes (positions, normals, UVs, vertex colours, indices, joints
// and weights of skinned ones; one part per primitive, triangles only), metallic-roughness materials as colours and switches, the
// node hierarchy with TRS or matrix poses, skins and animation clips, base-colour pictures inside
// the file or beside it. Lacks: normal, metallic and emissive maps (their factors are taken), morph
// targets, cameras, lights.
#include <filesystem>
#include <string>

#include "engine/render/Model.h"

namespace engine {

// Fills `out` (named `modelName`, the prefix of its pieces' asset names) from `file`; false with the
// reason in `error` (a damaged file, an accessor out of its buffer, a mesh that is not triangles).
bool ReadGltfModel(const std::filesystem::path& file, const std::string& modelName, Model& out, std::string* error);

}  // namespace engine
