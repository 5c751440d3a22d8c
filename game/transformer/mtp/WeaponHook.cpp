/*
 * Fires a gun in two parts: a show of effects, sound and a flying bullet, and a ray that does the
 * damage at once. Shoot and ShootAt differ only in the direction and rotation they hand to Fire,
 * which does the rest. Fire plays the show before casting the ray, so a miss looks and sounds like
 * a hit. Awake must have gathered the particle effects first, or shots show none.
 */
#include "game/transformer/mtp/WeaponHook.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/naval/IDamageable.h"
#include "game/naval/SoundManager.h"
#include "game/state/AllRef.h"
#include "game/transformer/HitFeedback.h"

NAVAL_REFLECT_NAMED(MTP::WeaponHook, "MTP.WeaponHook", MTP_WeaponHook) {
  r.Field("power", &MTP::WeaponHook::power)
      .Field("leftHandIk", &MTP::WeaponHook::leftHandIk)
      .Field("laserPoint", &MTP::WeaponHook::laserPoint)
      .Field("BulletPref", &MTP::WeaponHook::BulletPref)
      .Field("bulletspeed", &MTP::WeaponHook::bulletspeed)
      .Field("laserLine", &MTP::WeaponHook::laserLine);
  r.Method("Shoot", &MTP::WeaponHook::Shoot);
}

namespace MTP {

void WeaponHook::Awake() {
  particels.clear();
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true)) particels.emplace_back(p);
}

void WeaponHook::Shoot() { Fire(Muzzle()->forward(), Muzzle()->rotation()); }

void WeaponHook::ShootAt(const engine::Vector3& point) {
  const engine::Vector3 d = DirectionTo(point);
  // The muzzle's own up fixes the roll, which a direction alone leaves open.
  Fire(d, engine::Quaternion::LookRotation(d, Muzzle()->up()));
}

engine::Vector3 WeaponHook::DirectionTo(const engine::Vector3& point) const {
  const engine::Transform* muzzle = laserPoint ? laserPoint.get() : transform();
  const engine::Vector3 to = point - muzzle->position();
  // A point 0.4 units away gives the muzzle's forward, one 2 units away gives a direction of
  // length 1. At very short range a small offset would swing the shot wildly.
  return to.magnitude() > 0.5f ? to.normalized() : muzzle->forward();
}

void WeaponHook::Fire(const engine::Vector3& d, const engine::Quaternion& aim) {
  const engine::Vector3 origin = Muzzle()->position();

  for (const auto& ref : particels) {
    if (engine::ParticleSystem* p = ref.get()) {
      p->transform()->SetRotation(aim);
      p->Play();
    }
  }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->fireSound.get(), origin);
  AllRef* refs = AllRef::instance();
  if (refs)
    if (engine::AudioSource* fx = refs->FXPlayerSound.get()) fx->Play();

  if (const engine::GameObject* prefab = BulletPref.get()) {
    engine::GameObject* bullet = engine::Instantiate(prefab, origin, aim);
    // With d of length 1 and the default 150 this is 151 units per second along the line of fire.
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->SetVelocity(d + d * bulletspeed);
    engine::Destroy(bullet, kBulletLife);
  }

  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, d, hit, kRange, engine::Physics::AllLayers)) return;
  // The search goes up through the parents, so a collider on a child part still counts for the
  // whole target.
  IDamageable* target = hit.collider ? hit.collider->GetComponentInParent<IDamageable>() : nullptr;
  if (!target) return;
  // Damage comes before the reads below, so the bar and the feedback get the health after this
  // hit.
  target->TakeDamage(power);
  if (refs)
    if (engine::Slider* bar = refs->EnemyHealthSlider.get()) {
      bar->SetMaxValue(target->StartingHealth());
      bar->SetValue(target->CurrentHealth());
    }
  if (HitFeedback* feedback = HitFeedback::Instance()) feedback->TargetHit(target->CurrentHealth(), target->StartingHealth());
}

}  // namespace MTP
