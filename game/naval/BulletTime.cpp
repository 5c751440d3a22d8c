/*
 * Turns each accepted contact of a shell into an effect, a blast sound and area damage, all placed
 * at the shell's own position. The shared managers supply effect and sound, and each is skipped
 * when its manager is absent, while the damage goes ahead regardless.
 */
#include "game/naval/BulletTime.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "game/naval/EffectsManager.h"
#include "game/naval/ProjectileHits.h"
#include "game/naval/SoundManager.h"

NAVAL_REFLECT(BulletTime) {}

void BulletTime::OnEnable() { attackMask = static_cast<int>(engine::LayerMask::GetMask({"Body"}).value); }

void BulletTime::OnTriggerEnter(engine::Collider* other) {
  // A contact refused here neither bursts the shell nor starts its removal countdown.
  if (!CanStrike(other)) return;
  engine::GameObject* struck = other->gameObject();
  isEnemyDetected = other->CompareTag("Enemy");
  engine::Log::Info("Collided - " + std::to_string(struck->layer()) + " " + struck->name + " " + std::to_string(attackMask));
  const engine::Vector3 here = transform()->position();
  if (EffectsManager* effects = EffectsManager::Instance()) {
    // A shell into the sea throws up water; into anything solid, fire.
    if (struck->layer() == engine::Layers::Water) {
      effects->PlayEffect(effects->oceanSplash, here);
    } else {
      effects->PlayEffect(effects->explosionEffect, here);
    }
  }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->blast.get(), here);
  DamageAround(here, kBlastRadius, kBlastDamage, false);
  // Only the first burst schedules the removal; a contact one second later repeats the damage but
  // leaves two seconds of life.
  if (!bursting_) {
    bursting_ = true;
    engine::Destroy(gameObject(), kLinger);
  }
}
