/*
 * Turns contact with a collider tagged "Submarine" into a lost level: it shows the explosion,
 * records the result, calls the level check and schedules its own removal.
 */
#include "game/naval/blast.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "game/state/GameManager.h"
#include "game/state/LevelReports.h"

NAVAL_REFLECT(blast) { r.Field("explosion", &blast::explosion); }

void blast::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Submarine")) return;
  if (engine::GameObject* fire = explosion.get()) fire->SetActive(true);
  engine::Log::Info("If Submaine Blast ");
  // Set before OnLevelCheck is called.
  GameManager::Instance().GameStatus = "Loose";
  if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();
  engine::Destroy(gameObject(), kRemoval);
}
