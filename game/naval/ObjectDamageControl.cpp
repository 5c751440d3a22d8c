/*
 * Registers the component with an empty field list, so it has no scene keys.
 */
#include "game/naval/ObjectDamageControl.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(ObjectDamageControl) {}
