#pragma once
// Figures and weapons on land: the player's robot form (a humanoid rig with armour plates and the
// clip that folds it out of its ship form), enemy soldiers on the same rig, and gun emplacements.
#include <vector>

#include "ModelPlan.h"

namespace model_maker {

std::vector<ModelPlan> MakeFigures();

}  // namespace model_maker
