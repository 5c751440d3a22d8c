/*
 * Registers the component with reflection, with no fields or methods to expose.
 */
#include "game/transformer/AIRobotCharacter.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(AIRobotCharacter) {}
