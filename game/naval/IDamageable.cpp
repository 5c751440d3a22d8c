#include "game/naval/IDamageable.h"

// Out of line so that the contract's type information lives in the game library alone.
IDamageable::~IDamageable() = default;
