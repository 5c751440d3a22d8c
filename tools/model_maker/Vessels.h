#pragma once
// The ships: five player vessels for the ship selection (a battleship, a fast cruiser, a missile
// frigate, a monitor and a submarine), the enemy classes (gunboat, destroyer, cruiser, flagship) and
// an allied freighter. Each is a hull with named fittings (see assets/models/README.md).
#include <vector>

#include "ModelPlan.h"

namespace model_maker {

std::vector<ModelPlan> MakeVessels();

}  // namespace model_maker
