/*
 * Sets a pause flag on GameManager when the application pauses and clears it on resume.
 */
#include "game/services/ReportAnalytics.h"

#include "engine/core/ReflectionImpl.h"
#include "game/state/GameManager.h"

NAVAL_REFLECT(ReportAnalytics) {}

void ReportAnalytics::OnApplicationPause(bool paused) {
  GameManager& game = GameManager::Instance();
  if (paused) game.isGamePause = true;
  else if (game.isGamePause) game.isGamePause = false;
}
