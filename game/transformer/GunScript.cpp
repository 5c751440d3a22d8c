/*
 * Fires an instant ray towards the player's main object each time Shoot is called and the fire
 * interval has passed. A shot plays sound and flash first, then deals damage if it strikes the
 * player, and leaves a short-lived impact effect on the player or a car.
 */
#include "game/transformer/GunScript.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/naval/Health.h"
#include "game/naval/IDamageable.h"
#include "game/state/AllRef.h"
#include "game/transformer/HitFeedback.h"
#include "game/transformer/LandDamage.h"

NAVAL_REFLECT(GunScript) {
  r.Field("Damage", &GunScript::Damage)
      .Field("Range", &GunScript::Range)
      .Field("MuzzleFlash", &GunScript::MuzzleFlash)
      .Field("Impact", &GunScript::Impact)
      .Field("FireRate", &GunScript::FireRate)
      .Field("NextTimeToFire", &GunScript::NextTimeToFire)
      .Field("FireSound", &GunScript::FireSound);
  r.Method("Shoot", &GunScript::Shoot);
}

void GunScript::Start() {
  GunPlay = GetComponent<engine::AudioSource>();
  if (GunPlay) GunPlay->clip = FireSound;
}

void GunScript::Shoot() {
  AllRef* refs = AllRef::instance();
  engine::Transform* muzzle = MuzzleFlash ? MuzzleFlash->transform() : transform();
  // Updated even when the shot is then refused by the timer. Without a player object the old
  // direction stays.
  if (refs && refs->PlayerMain) fwd = refs->PlayerMain->transform()->position() - muzzle->position();

  const float now = engine::Time::time();
  if (!(now > NextTimeToFire)) return;
  // FireRate is in shots per second: at 4, a shot at time 10 sets the next limit to 10.25, and the
  // strict comparison needs a later time than that.
  NextTimeToFire = now + 1.0f / FireRate;

  if (GunPlay) GunPlay->Play();
  if (MuzzleFlash) {
    // Stopped first so that a flash still running from the previous shot starts over.
    if (MuzzleFlash->isPlaying()) MuzzleFlash->Stop();
    MuzzleFlash->Play();
  }

  engine::RaycastHit hit;
  // Range volumes and pick-up zones are triggers: a bullet passes through them.
  if (!engine::Physics::Raycast(muzzle->position() + engine::Vector3::up(), fwd, hit, Range, engine::Physics::AllLayers,
                                engine::QueryTriggerInteraction::Ignore))
    return;
  if (!refs || !refs->PlayerMain) return;
  engine::GameObject* struck = hit.collider->gameObject();
  const bool player = struck->CompareTag("Player");
  // The tag is read from the struck collider's own object, while the damage target below is looked
  // for in its parents as well. Cars get only the impact effect.
  if (!player && !struck->CompareTag("Car")) return;

  if (player) {
    if (IDamageable* target = hit.collider->GetComponentInParent<IDamageable>()) target->TakeDamage(LandDamage::AtDifficulty(Damage));
    if (HitFeedback* feedback = HitFeedback::Instance()) feedback->PlayerHitFrom(muzzle->position());
    if (refs->PlayerHealth) {
      float left = refs->PlayerHealth->CurrentHealth();
      engine::Log::Info(std::to_string(left));
      if (left <= 0) engine::Log::Info("Player Health is ZERO - GameOVEWR ");
    }
  }
  if (Impact) {
    engine::Quaternion facing = engine::Quaternion::LookRotation(hit.transform()->forward());
    temporaryImpact = engine::Instantiate(Impact.get(), hit.point, facing);
    // Each effect gets its own delayed removal, so a new hit may overwrite temporaryImpact while
    // the earlier effect is still showing.
    engine::Destroy(temporaryImpact.get(), kImpactSeconds);
  }
}
