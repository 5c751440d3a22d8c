#pragma once
// How hard the enemies on land hit the player at each difficulty: riflemen and gun positions deal
// their authored damage at hard and less below, so that a player new to the robot can take the
// shore at easy (the fight is the same, the same enemies in the same places; only their blows
// weigh less).
#include <array>

namespace LandDamage {

// Share of the authored damage dealt at easy, medium and hard.
inline constexpr std::array<float, 3> kShareByDifficulty{0.5f, 0.75f, 1.0f};

// `authored` at the difficulty being played (GameManager's DifficultyLevel).
float AtDifficulty(float authored);

}  // namespace LandDamage
