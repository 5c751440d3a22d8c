/*
 * Builds tables from humanoid bone to transform name, either from a JSON file or as one shared
 * built-in table where each bone maps to its own spelling. The file loader is handed to Assets by
 * a static initializer, and both routes rely on the bone names in HumanBodyBones.
 */
#include "engine/anim/Avatar.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadAvatar(const std::string& name) {
  auto file = AssetFiles::PathFor("Avatar", "anim", name + ".avatar.json");
  if (!file) return nullptr;
  auto text = AssetFiles::ReadText(*file);
  if (!text) return nullptr;
  const std::string where = "Avatar \"" + name + "\" (" + file->string() + ")";
  // Parsing with exceptions turned off gives a discarded value for malformed text, which the next
  // check reports along with a wrong shape.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("bones") || !j["bones"].is_object()) {
    Log::Error(where + ": expected a JSON object with a \"bones\" object");
    return nullptr;
  }
  auto avatar = std::make_shared<Avatar>();
  for (auto it = j["bones"].begin(); it != j["bones"].end(); ++it) {
    auto bone = HumanBoneFromName(it.key());
    if (!bone) {
      Log::Error(where + ": bones." + it.key() + ": unknown bone");
      // A bad entry costs only its own slot, which stays empty; the remaining bones still load.
      continue;
    }
    if (!it.value().is_string()) {
      Log::Error(where + ": bones." + it.key() + ": expected a transform name");
      continue;
    }
    avatar->boneNames[static_cast<int>(*bone)] = it.value().get<std::string>();
  }
  return avatar;
}

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(Avatar::AssetTypeName(), &LoadAvatar);
  return true;
}();

}  // namespace

std::shared_ptr<Avatar> Avatar::Humanoid() {
  static const std::shared_ptr<Avatar> humanoid = [] {
    auto a = std::make_shared<Avatar>();
    a->name = "Humanoid";
    // Slots 24 to 53 belong to no enumerator, so HumanBoneName gives an empty view there and they
    // stay unmapped.
    for (int i = 0; i < kHumanBoneSlots; ++i) a->boneNames[i] = std::string(HumanBoneName(static_cast<HumanBodyBones>(i)));
    return a;
  }();
  return humanoid;
}

}  // namespace engine
