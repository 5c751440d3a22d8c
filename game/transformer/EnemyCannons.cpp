/*
 * Fires a mounted gun from the range flag and target kept by the parent EnemyAI. Update starts the
 * coroutine Shot, which waits, casts a ray and applies the damage, while attacking keeps a second
 * shot from starting meanwhile.
 */
#include "game/transformer/EnemyCannons.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/naval/Health.h"
#include "game/naval/IDamageable.h"
#include "game/state/AllRef.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/HitFeedback.h"
#include "game/transformer/LandDamage.h"

NAVAL_REFLECT(EnemyCannons) {
  r.Field("damageAmount", &EnemyCannons::damageAmount)
      .Field("muzzle", &EnemyCannons::muzzle)
      .Field("attacking", &EnemyCannons::attacking);
}

void EnemyCannons::Start() {
  rootAI = GetComponentInParent<EnemyAI>();
  // Only colliders on the "Body" layer can be hit; those on other layers do not stop the shot
  // either.
  attackMask = engine::LayerMask::GetMask({"Body"});
}

void EnemyCannons::Update() {
  EnemyAI* root = rootAI.get();
  if (!root || (root->health && root->health->IsDead()) || attacking || !root->playerInRange || !root->PlayerTarget)
    return;
  engine::Vector3 d = root->PlayerTarget->position() - transform()->position();
  StartCoroutine(Shot(d));
  // Only the heading is turned: for d = (3, -4, 0) the gun faces (3, 0, 0), while the shot keeps
  // its downward slope. A target straight above or below leaves no heading, so the rotation is
  // kept.
  engine::Vector3 flat{d.x, 0, d.z};
  if (flat.magnitude() > 1e-4f) transform()->SetRotation(engine::Quaternion::LookRotation(flat));
}

engine::Routine EnemyCannons::Shot(engine::Vector3 direction) {
  attacking = true;
  co_await engine::WaitForSeconds(kLoadSeconds);
  // The start point is read after the wait, unlike the direction, which was fixed before it.
  engine::Vector3 from = muzzle ? muzzle->position() : transform()->position();
  engine::RaycastHit hit;
  // Range volumes are triggers on the same layer as bodies: a shot passes through them.
  if (engine::Physics::Raycast(from, direction, hit, kRange, attackMask, engine::QueryTriggerInteraction::Ignore)) {
    if (auto* health = hit.collider->GetComponentInParent<Health>()) {
      static_cast<IDamageable*>(health)->TakeDamage(LandDamage::AtDifficulty(damageAmount));
      const AllRef* refs = AllRef::instance();
      // Any body with Health takes the damage, but the hit feedback is only for the player's own
      // Health.
      if (HitFeedback* feedback = HitFeedback::Instance(); feedback && refs && refs->PlayerHealth.get() == health)
        feedback->PlayerHitFrom(from);
    }
  }
  attacking = false;
}

void EnemyCannons::HashState(engine::StateHasher& hasher) const { hasher.Add(attacking); }
