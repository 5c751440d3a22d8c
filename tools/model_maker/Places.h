#pragma once
// Places of the levels: an island, rocks, a beach, a harbour quay with a crane, a block of the canal
// city, a lighthouse, buoys and a checkpoint gate.
#include <vector>

#include "ModelPlan.h"

namespace model_maker {

std::vector<ModelPlan> MakePlaces();

}  // namespace model_maker
