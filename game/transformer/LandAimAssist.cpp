#include "game/transformer/LandAimAssist.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/naval/Health.h"
#include "game/state/GameManager.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/Patrol.h"
#include "game/transformer/mtp/GroundLayers.h"

using engine::Vector3;

namespace {

bool Alive(const engine::GameObject* go) {
  const Health* health = go->GetComponent<Health>();
  return health && !health->IsDead();
}

// The middle of a body's solid colliders (a range volume is a trigger and does not count).
Vector3 MiddleOf(const engine::GameObject* go, float fallbackHeight) {
  for (const engine::Collider* c : go->GetComponentsInChildren<engine::Collider>())
    if (c->enabled() && !c->isTrigger()) return c->bounds().center;
  return go->transform()->position() + Vector3::up() * fallbackHeight;
}

}  // namespace

float LandAimAssist::ConeDegrees() {
  const int last = static_cast<int>(kConeByDifficulty.size()) - 1;
  return kConeByDifficulty[static_cast<size_t>(std::clamp(GameManager::Instance().DifficultyLevel, 0, last))];
}

std::optional<Vector3> LandAimAssist::Snap(const engine::Ray& sight, const Vector3& muzzle, float reach, float coneDegrees,
                                           const engine::GameObject* shooter) {
  if (coneDegrees <= 0) return std::nullopt;
  // Nothing solid on the way from `from` to `middle` but the target itself and the shooter.
  auto clear = [&](const Vector3& from, const Vector3& middle, const engine::GameObject* target) {
    const Vector3 to = middle - from;
    const float distance = to.magnitude();
    if (distance < 1e-3f) return true;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, to / distance, distance, MTP::kGroundLayers)) {
      if (!hit.collider || hit.collider->isTrigger() || hit.distance > distance - 0.5f) continue;
      const engine::Transform* struck = hit.collider->transform();
      if (struck->IsChildOf(target->transform())) continue;
      if (shooter && struck->IsChildOf(shooter->transform())) continue;
      return false;
    }
    return true;
  };
  std::optional<Vector3> best;
  float bestAngle = coneDegrees;
  auto consider = [&](const engine::GameObject* target, const Vector3& middle) {
    const Vector3 to = middle - sight.origin;
    const float distance = to.magnitude();
    if (distance < 1e-3f || Vector3::Distance(muzzle, middle) > reach) return;
    const float angle = Vector3::Angle(sight.direction, to);
    if (angle >= bestAngle) return;
    // Seen by the player, and open to the gun: a shot that would strike the ground on the way is
    // left to the player's own aim.
    if (!clear(sight.origin, middle, target) || !clear(muzzle, middle, target)) return;
    best = middle;
    bestAngle = angle;

  };
  for (const Patrol* soldier : engine::FindObjectsOfType<Patrol>())
    if (soldier->isActiveAndEnabled() && !soldier->isDead && Alive(soldier->gameObject()))
      consider(soldier->gameObject(), MiddleOf(soldier->gameObject(), 1.0f));
  for (const EnemyAI* gun : engine::FindObjectsOfType<EnemyAI>())
    if (gun->isActiveAndEnabled() && Alive(gun->gameObject())) consider(gun->gameObject(), MiddleOf(gun->gameObject(), 1.5f));
  return best;
}
