/*
 * Fires a gun whose hit is decided by one ray at the moment of the shot. Update gathers time and
 * calls Shoot when the button is held and the interval has passed; Shoot starts the effect,
 * applies the damage and then fits the tracer's lifetime to the ray's result. Sound, hit display,
 * miss lifetime and logging are virtual, so a variant can change them and keep the firing order.
 */
#include "game/transformer/Weapons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/naval/IDamageable.h"
#include "game/naval/SoundManager.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(Weapons) {
  r.Field("power", &Weapons::power)
      .Field("fireRate", &Weapons::fireRate)
      .Field("bulletLife", &Weapons::bulletLife)
      .Field("shootEffect", &Weapons::shootEffect);
}

void Weapons::Start() { playerHolder = GetComponentInParent<Character>(true); }

void Weapons::Update() {
  timer += engine::Time::deltaTime();
  // Shoot sets the timer to zero and drops the excess: at a fireRate of 0.1 and frames of 0.04 s,
  // shots come every 0.12 s.
  if (engine::Input::GetButton(fireButton_) && timer > fireRate) Shoot();
}

void Weapons::Shoot() {
  Character* holder = playerHolder.get();
  const engine::Vector3 dir = holder ? holder->direction : transform()->forward();
  const engine::Vector3 origin = transform()->position();
  engine::ParticleSystem* effect = shootEffect.get();
  if (effect) {
    effect->transform()->SetPosition(origin);
    // A zero direction has no rotation to look along; the ray is skipped for it too, and the shot
    // counts as a miss.
    if (dir.magnitude() > 1e-6f) effect->transform()->SetRotation(engine::Quaternion::LookRotation(dir));
    if (effect->isPlaying()) effect->Stop();
    effect->Play();
  }
  PlayShotSound();
  LogShot();

  float lifetime = MissLifetime();
  engine::RaycastHit hit;
  if (dir.magnitude() > 1e-6f && engine::Physics::Raycast(origin, dir, hit, kRange, engine::Physics::AllLayers)) {
    const float speed = effect ? effect->main.startSpeed : 0;
    // A hit 50 units away at speed 100 gives 0.5 s. The speed test avoids dividing by zero.
    lifetime = speed > 0 ? engine::Vector3::Distance(origin, hit.point) / speed : bulletLife;
    // The collider may sit on a child of the object that takes damage.
    if (IDamageable* target = hit.collider ? hit.collider->GetComponentInParent<IDamageable>() : nullptr) {
      target->TakeDamage(power);
      ShowHit(*target);
    }
  }
  if (effect && lifetime >= 0) effect->main.startLifetimeMultiplier = lifetime;
  timer = 0;
}

void Weapons::PlayShotSound() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->fireSound.get(), transform()->position());
}

void Weapons::ShowHit(IDamageable& target) {
  Character* holder = playerHolder.get();
  if (engine::Slider* bar = holder ? holder->enemyHealthSlider.get() : nullptr) {
    bar->SetMaxValue(target.StartingHealth());
    bar->SetValue(target.CurrentHealth());
  }
}
