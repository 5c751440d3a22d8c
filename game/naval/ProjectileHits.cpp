#include "game/naval/ProjectileHits.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/naval/IDamageable.h"

bool CanStrike(const engine::Collider* other) {
  if (!other) return false;
  return !other->isTrigger() || other->gameObject()->layer() == engine::Layers::Water;
}

IDamageable* DamageableOf(const engine::Collider* other) {
  return other ? other->gameObject()->GetComponentInParent<IDamageable>() : nullptr;
}

int DamageAround(engine::Vector3 centre, float radius, float amount, bool logHits) {
  int hits = 0;
  auto colliders = engine::Physics::OverlapSphere(centre, radius, engine::LayerMask::Of(engine::Layers::Body),
                                                  engine::QueryTriggerInteraction::Ignore);
  // The overlap answers in the order the colliders joined the physics; the hits go by the colliders'
  // object slots instead, the order who dies first has always followed (and the kept plays with it).
  std::sort(colliders.begin(), colliders.end(), [](const engine::Collider* a, const engine::Collider* b) {
    return a->id().index < b->id().index;
  });
  for (engine::Collider* c : colliders) {
    if (IDamageable* target = DamageableOf(c)) {
      target->TakeDamage(amount);
      if (logHits) engine::Log::Info("Damage is taken");
      ++hits;
    }
  }
  return hits;
}
