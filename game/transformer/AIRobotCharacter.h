#pragma once
// Marks an enemy robot figure in a level; it has no behaviour of its own yet.
#include "engine/core/Behaviour.h"

class AIRobotCharacter : public engine::Behaviour {
  NAVAL_COMPONENT(AIRobotCharacter, engine::Behaviour)
};
