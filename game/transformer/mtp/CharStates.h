#pragma once
// The robot's movement mode. Only normal and swimming are entered; in the others nothing ticks.
namespace MTP {

enum class CharStates : int { normal = 0, onAir = 1, cover = 2, Vaulting = 3, swimming = 4 };

}  // namespace MTP
