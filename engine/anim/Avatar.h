#pragma once
// Which transform of a model is which humanoid bone: a table from bone to the name of the transform
// (searched among the animator's descendants, depth first). The built-in Humanoid() avatar names every
// bone by its own spelling ("Hips", "Spine", "LeftHand", ...), which is how the game's models are rigged.
//
// Loaded by name from assets/anim/<name>.avatar.json:
//   { "bones": { "LeftHand": "mixamorig:LeftHand", "Head": "head", ... } }
// Bones left out are not mapped (GetBoneTransform answers none). An unknown bone name or a malformed
// file gives one error line naming the file and the entry.
#include <array>
#include <memory>
#include <string>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Assets.h"

namespace engine {

class Avatar : public Asset {
 public:
  static const char* AssetTypeName() { return "Avatar"; }
  static std::shared_ptr<Avatar> Humanoid();

  bool isHuman = true;
  // Transform name per bone slot; empty: not mapped.
  std::array<std::string, kHumanBoneSlots> boneNames;

  const std::string& BoneName(HumanBodyBones bone) const { return boneNames[static_cast<int>(bone)]; }
};

}  // namespace engine
