/*
 * Tracks whether the player is inside this post's trigger volume and which form to aim at, and
 * handles the post's death. The trigger callbacks set playerInRange and Update refreshes
 * PlayerTarget; EnemyCannons reads both to decide when and where to shoot.
 */
#include "game/transformer/EnemyAI.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"
#include "game/state/LevelReports.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(EnemyAI) {
  r.Field("deathEffectt", &EnemyAI::deathEffectt)
      .Field("deathSound", &EnemyAI::deathSound)
      .Field("isObjective", &EnemyAI::isObjective)
      .Field("playerInRange", &EnemyAI::playerInRange);
}

void EnemyAI::Start() {
  // Keeps the effect silent until Die plays it, even if it is set to play on load.
  if (deathEffectt) deathEffectt->Stop();
  health = GetComponent<Health>();
  _rigidBody = GetComponent<engine::Rigidbody>();
}

void EnemyAI::Update() {
  Character* character = Character::Instance();
  if (!character) return;
  // Refreshed each frame because a transformation changes the active form. With no active form the
  // last target is kept.
  if (character->currentController) PlayerTarget = character->currentController->transform();
  if (engine::Slider* bar = character->enemyHealthSlider.get()) {
    bar->gameObject()->SetActive(playerInRange);
    if (health) bar->SetValue(health->CurrentHealth());
  }
}

void EnemyAI::OnTriggerEnter(engine::Collider* other) {
  if (other->CompareTag("Player")) playerInRange = true;
}

void EnemyAI::OnTriggerExit(engine::Collider* other) {
  if (other->CompareTag("Player")) playerInRange = false;
}

void EnemyAI::Die() {
  // Without a body the post does not fall, but the effect and the objective below still happen.
  if (engine::Rigidbody* body = _rigidBody.get()) {
    body->SetUseGravity(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    // A centre of mass far off to the side: the post keels over instead of settling.
    body->SetCenterOfMass(transform()->position() + transform()->right() * 100.0f);
    // A third of the drag (3 becomes 1) and no angular drag let the fall and the spin run on.
    body->SetDrag(body->drag() / 3);
    body->SetAngularDrag(0);
  }
  if (deathEffectt) deathEffectt->Play();
  if (LevelReports* level = LevelReports::Current()) {
    // Counted before OnLevelCheck, so the check sees this objective as done.
    const int open = level->ObjectiveDone();
    engine::Log::Info("obj now: " + std::to_string(open));
    level->OnLevelCheck();
  }
}

void EnemyAI::HashState(engine::StateHasher& hasher) const { hasher.Add(playerInRange); }
