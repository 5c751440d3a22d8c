#pragma once
// The named bones of a humanoid rig and the four limb ends that IK goals move. Values follow the
// mainstream engine's numbering, so scene data written for it reads the same.
#include <optional>
#include <string_view>

namespace engine {

enum class HumanBodyBones {
  Hips = 0, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest,
  Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm,
  LeftHand, RightHand, LeftToes, RightToes, LeftEye, RightEye, Jaw,
  UpperChest = 54,
};
inline constexpr int kHumanBoneSlots = 55;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// "Hips", "LeftHand", ...: the enumerator's own spelling.
std::string_view HumanBoneName(HumanBodyBones bone);
std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name);

}  // namespace engine
