#pragma once
// Game code's random numbers come from the current world's seeded stream: engine/core/Random.h.
#include "engine/core/Random.h"
