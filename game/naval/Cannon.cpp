#include "game/naval/Cannon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/HomingMissile.h"
#include "game/naval/SoundManager.h"
#include "game/naval/missileL.h"

NAVAL_REFLECT(Cannon) {
  r.Field("cannonProjectile", &Cannon::cannonProjectile)
      .Field("muzzleFlash", &Cannon::muzzleFlash)
      .Field("burstCount", &Cannon::burstCount)
      .Field("target", &Cannon::target)
      .Field("muzzlePoint", &Cannon::muzzlePoint);
}

void Cannon::Fire(engine::Vector3 position) {
  engine::Log::Info("Fire Cannon");
  targetPosition = position;
  // A mark of the cannon's own (a child) moves to the aim point, so the shells land under the
  // crosshair; a mark elsewhere in the level stays where the level put it.
  if (engine::GameObject* mark = target.get(); mark && mark->transform()->IsChildOf(transform()))
    mark->transform()->SetPosition(position);
  StartCoroutine(Burst());
}

engine::Routine Cannon::Burst() {
  for (int i = 0; i < burstCount; ++i) {
    engine::Transform* muzzle = muzzlePoint ? muzzlePoint.get() : transform();
    if (engine::GameObject* flash = muzzleFlash.get())
      engine::Instantiate(flash, muzzle->position(), transform()->rotation());
    if (engine::Rigidbody* prefab = cannonProjectile.get()) {
      engine::Rigidbody* shell = engine::Instantiate(prefab, muzzle->position() + muzzle->forward(),
                                                     engine::Quaternion::identity());
      engine::GameObject* aim = target.get();
      engine::Log::Info(std::string("targetCannon: ") + (aim ? aim->name : std::string("null")));
      if (shell) {
        if (aim) {
          shell->transform()->LookAt(aim->transform()->position());
          // The shell's flight heads for the cannon's mark unless its template names its own.
          if (auto* glide = shell->GetComponent<missileL>(); glide && !glide->target) glide->target = aim->transform();
          if (auto* homing = shell->GetComponent<HomingMissile>(); homing && !homing->target)
            homing->target = aim->transform();
        }
        shell->SetVelocity(engine::Vector3::zero());
        shell->SetVelocity(transform()->forward());
      }
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->missileLaunch.get(), transform()->position());
    co_await engine::WaitForSeconds(kShotInterval);
  }
}
