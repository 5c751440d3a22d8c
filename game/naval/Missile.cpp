/*
 * The warhead's life runs from Start, which picks the damage pair, to one of two endings that both
 * set spent_ and destroy the object. OnTriggerEnter sorts a touch by the collider's tag: the two
 * ship tags deal damage at once, and other strikable colliders start the fuse that leads to
 * Explode. Until the fuse runs out the missile is still live, so a direct hit after a graze counts
 * in full.
 */
#include "game/naval/Missile.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StdCompat.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/naval/EffectsManager.h"
#include "game/naval/Health.h"
#include "game/naval/IDamageable.h"
#include "game/naval/ProjectileHits.h"
#include "game/naval/SoundManager.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"

NAVAL_REFLECT(Missile) {
  r.Field("playerDamageSimple", &Missile::playerDamageSimple)
      .Field("EnemyDamageSimple", &Missile::EnemyDamageSimple)
      .Field("playerDamageMedium", &Missile::playerDamageMedium)
      .Field("EnemyDamageMedium", &Missile::EnemyDamageMedium)
      .Field("playerDamageHard", &Missile::playerDamageHard)
      .Field("EnemyDamageHard", &Missile::EnemyDamageHard);
  // Invoke and CancelInvoke below name the method by this string, so all of them must agree.
  r.Method("Explode", &Missile::Explode);
}

namespace {
// The text std::to_string gives a float (six decimals), without a trip through printf: every launch
// logs its damage figures.
std::string Fixed(float value) {
  char text[64];
  const auto end = engine::ToCharsFixed(text, text + sizeof text, value, 6).ptr;
  return std::string(text, end);
}
void Blast(engine::Vector3 where) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->blast.get(), where);
}
void ExplosionAt(engine::Vector3 p) {
  if (EffectsManager* effects = EffectsManager::Instance()) effects->PlayEffect(effects->explosionEffect, p);
}
}  // namespace

void Missile::OnEnable() { attackMask = static_cast<int>(engine::LayerMask::GetMask({"Body"}).value); }

void Missile::Start() {
  // The figures are chosen once, here, so a later change of difficulty does not reach a missile
  // already started. A difficulty outside 0 to 2 leaves direct hits dealing 0, while the fuse's
  // blast keeps its fixed damage.
  switch (GameManager::Instance().DifficultyLevel) {
    case 0: playerDamage = playerDamageSimple, enemyDamage = EnemyDamageSimple; break;
    case 1: playerDamage = playerDamageMedium, enemyDamage = EnemyDamageMedium; break;
    case 2: playerDamage = playerDamageHard, enemyDamage = EnemyDamageHard; break;
    default: playerDamage = enemyDamage = 0; break;
  }
  engine::Log::Info("mode: " + std::to_string(GameManager::Instance().DifficultyLevel) +
                    " player damage: " + Fixed(playerDamage) + " enemy damage: " + Fixed(enemyDamage));
}

// With no launcher set, nothing is exempt and this answers false.
bool Missile::FromLauncher(const engine::Collider* other) const {
  const engine::GameObject* vessel = launcher_.get();
  return vessel && other->transform()->IsChildOf(vessel->transform());
}

void Missile::OnTriggerEnter(engine::Collider* other) {
  if (spent_ || !CanStrike(other) || FromLauncher(other)) return;
  engine::GameObject* struck = other->gameObject();
  engine::Log::Info("Collided - " + std::to_string(struck->layer()) + " " + struck->name + " " + std::to_string(attackMask));
  const engine::Vector3 here = transform()->position();
  // The tag is read from the touched collider itself, while the damage target is looked up
  // separately through DamageableOf. A tagged collider without a target still uses up the missile,
  // with effects and sound but no damage.
  if (other->CompareTag("Enemy")) {
    engine::Log::Info("Enemy got hit");
    ExplosionAt(here);
    Blast(here);
    if (IDamageable* target = DamageableOf(other)) {
      target->TakeDamage(enemyDamage);
      engine::Log::Info("Damage is taken by enemy");
    }
    spent_ = true;
    engine::Destroy(gameObject());
  } else if (other->CompareTag("Submarine")) {
    engine::Log::Info("Damage is taken by player");
    ExplosionAt(here);
    Blast(here);
    if (IDamageable* target = DamageableOf(other)) {
      target->TakeDamage(playerDamage);
      engine::Log::Info("health now: " + std::to_string(target->CurrentHealth()));
      if (AllRef* refs = AllRef::instance()) {
        // The bar is the player's: a hit on an escorted ship leaves it alone.
        Health* player = refs->PlayerHealth.get();
        engine::Slider* bar = refs->PlayerHealthBar.get();
        // Health has two bases, so the cast yields its IDamageable part for comparison with
        // target. When no player health is recorded, whichever "Submarine" target was struck
        // drives the bar.
        if (bar && (!player || static_cast<IDamageable*>(player) == target)) bar->SetValue(target->CurrentHealth());
      }
      engine::Log::Info("Damage is taken by player");
    }
    spent_ = true;
    engine::Destroy(gameObject());
  } else {
    // Each further graze queues another call, and the earliest wins: touches at 0 s and 3 s
    // explode at 8 s, and the call due at 11 s is cancelled in Explode.
    Invoke("Explode", kFuse);
  }
}

void Missile::Explode() {
  if (spent_) return;
  // Set before the blast deals damage, so that a contact or second call arriving meanwhile finds
  // the missile spent.
  spent_ = true;
  CancelInvoke("Explode");
  // The blast is centred where the missile is now, which may be far from the graze that lit the
  // fuse.
  Blast(transform()->position());
  DamageAround(transform()->position(), kBlastRadius, kBlastDamage, true);
  engine::Destroy(gameObject());
}
