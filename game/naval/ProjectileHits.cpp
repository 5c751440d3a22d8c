#include "game/naval/ProjectileHits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/naval/IDamageable.h"

bool CanStrike(const engine::Collider* other) {
  if (!other) return false;
  // A trigger counts only on the Water layer; a solid collider counts on any layer.
  return !other->isTrigger() || other->gameObject()->layer() == engine::Layers::Water;
}

IDamageable* DamageableOf(const engine::Collider* other) {
  return other ? other->gameObject()->GetComponentInParent<IDamageable>() : nullptr;
}

int DamageAround(engine::Vector3 centre, float radius, float amount, bool logHits) {
  int hits = 0;
  auto colliders = engine::Physics::OverlapSphere(centre, radius, engine::LayerMask::Of(engine::Layers::Body),
                                                  engine::QueryTriggerInteraction::Ignore);
  // The order of the hits decides who dies first. The overlap answers in the order the colliders
  // joined this world, as every run of the level has it; object ids come from the whole process and
  // differ when another world runs beside this one.
  for (engine::Collider* c : colliders) {
    if (IDamageable* target = DamageableOf(c)) {
      target->TakeDamage(amount);
      if (logHits) engine::Log::Info("Damage is taken");
      ++hits;
    }
  }
  return hits;
}
