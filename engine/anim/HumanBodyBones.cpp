/*
 * Translates humanoid bones to their names and back by a linear search of one table. Both
 * directions read the same pairs, so a name obtained from a bone leads back to that bone.
 */
#include "engine/anim/HumanBodyBones.h"

#include <utility>

namespace engine {
namespace {
// Stored as pairs because the values jump from 23 (Jaw) to 54 (UpperChest). A bone added to the
// enum needs a row here, or it has no name and avatar files cannot map it.
constexpr std::pair<HumanBodyBones, std::string_view> kNames[] = {
    {HumanBodyBones::Hips, "Hips"},
    {HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
    {HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
    {HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
    {HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
    {HumanBodyBones::LeftFoot, "LeftFoot"},
    {HumanBodyBones::RightFoot, "RightFoot"},
    {HumanBodyBones::Spine, "Spine"},
    {HumanBodyBones::Chest, "Chest"},
    {HumanBodyBones::Neck, "Neck"},
    {HumanBodyBones::Head, "Head"},
    {HumanBodyBones::LeftShoulder, "LeftShoulder"},
    {HumanBodyBones::RightShoulder, "RightShoulder"},
    {HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
    {HumanBodyBones::RightUpperArm, "RightUpperArm"},
    {HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
    {HumanBodyBones::RightLowerArm, "RightLowerArm"},
    {HumanBodyBones::LeftHand, "LeftHand"},
    {HumanBodyBones::RightHand, "RightHand"},
    {HumanBodyBones::LeftToes, "LeftToes"},
    {HumanBodyBones::RightToes, "RightToes"},
    {HumanBodyBones::LeftEye, "LeftEye"},
    {HumanBodyBones::RightEye, "RightEye"},
    {HumanBodyBones::Jaw, "Jaw"},
    {HumanBodyBones::UpperChest, "UpperChest"},
};
}  // namespace

// A value without a row, such as 30, gives an empty view, so callers may loop over every slot.
std::string_view HumanBoneName(HumanBodyBones bone) {
  for (const auto& [b, n] : kNames)
    if (b == bone) return n;
  return {};
}

// The match is exact and case-sensitive: "Hips" is found, "hips" is not.
std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
  for (const auto& [b, n] : kNames)
    if (n == name) return b;
  return std::nullopt;
}

}  // namespace engine
