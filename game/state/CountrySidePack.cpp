/*
 * Registers the marker type with an empty field list.
 */
#include "game/state/CountrySidePack.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(CountrySidePack) {}
