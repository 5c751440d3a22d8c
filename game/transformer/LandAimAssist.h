#pragma once
// The robot's sight drawn onto the enemy nearest the crosshair at the easier difficulties: a
// rifleman or gun position whose middle lies within a few degrees of the crosshair's line, in
// sight and in reach, is where the arms, the laser and the shots go. A thumb on a phone (or a
// mouse new to the game) lays the sight a few degrees off a man-sized target; at hard it is left
// to the player.
#include <array>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {
class GameObject;
}

namespace LandAimAssist {

// Degrees off the crosshair's line within which the sight is drawn, at easy, medium and hard.
inline constexpr std::array<float, 3> kConeByDifficulty{6.0f, 3.0f, 0.0f};

// The cone at the difficulty being played (GameManager's DifficultyLevel).
float ConeDegrees();

// The middle of the living enemy on land nearest the line `sight` (within `coneDegrees` of it,
// within `reach` of the gun's `muzzle`, and with nothing solid between it and either the eye or the
// muzzle), or nothing. `shooter`'s own colliders hide nothing.
std::optional<engine::Vector3> Snap(const engine::Ray& sight, const engine::Vector3& muzzle, float reach,
                                    float coneDegrees, const engine::GameObject* shooter);

}  // namespace LandAimAssist
