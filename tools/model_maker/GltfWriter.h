#pragma once
// Writes a generated model as a glTF 2.0 binary (.glb) through tinygltf. The engine's left-handed
// space is mirrored in X to glTF's right-handed one (the engine's loader mirrors it back).
#include <filesystem>
#include <string>

#include "ModelPlan.h"

namespace model_maker {

bool WriteGlb(const ModelPlan& model, const std::filesystem::path& file, std::string* error);

}  // namespace model_maker
