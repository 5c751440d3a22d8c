#include "game/naval/IKillable.h"

// Out of line so that the contract's type information lives in the game library alone.
IKillable::~IKillable() = default;
