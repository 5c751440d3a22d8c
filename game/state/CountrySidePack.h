#pragma once
// Marks the countryside scenery pack in a level scene; it has no behaviour.
#include "engine/core/Behaviour.h"

class CountrySidePack : public engine::Behaviour {
  NAVAL_COMPONENT(CountrySidePack, engine::Behaviour)
};
