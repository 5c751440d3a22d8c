/*
 * Scales authored damage by the difficulty's share, clamping the level first: 10 at level 1 gives
 * 7.5.
 */
#include "game/transformer/LandDamage.h"

#include <algorithm>

#include "game/state/GameManager.h"

float LandDamage::AtDifficulty(float authored) {
  const int last = static_cast<int>(kShareByDifficulty.size()) - 1;
  const int difficulty = std::clamp(GameManager::Instance().DifficultyLevel, 0, last);
  return authored * kShareByDifficulty[static_cast<size_t>(difficulty)];
}
