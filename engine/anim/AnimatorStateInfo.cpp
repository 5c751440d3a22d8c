/*
 * Matches a state by its bare name or its "Base Layer." path; an info without a state matches
 * nothing, not even an empty query.
 */
#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (name.empty()) return false;
  constexpr std::string_view kLayer = "Base Layer.";
  if (stateName.starts_with(kLayer)) stateName.remove_prefix(kLayer.size());
  return stateName == name;
}

}  // namespace engine
