/*
 * Supplies the steps the base gun calls while it fires: the shot sound from the shared AllRef
 * instance, the enemy bar and the log line.
 */
#include "game/transformer/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Slider.h"
#include "game/naval/IDamageable.h"
#include "game/state/AllRef.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(Weapon) {}

void Weapon::PlayShotSound() {
  if (AllRef* refs = AllRef::instance())
    if (engine::AudioSource* fx = refs->FXPlayerSound.get()) fx->Play();
}

void Weapon::ShowHit(IDamageable& target) {
  Character* holder = playerHolder.get();
  // Damage has been dealt by now, so a missing bar costs only the display.
  if (engine::Slider* bar = holder ? holder->enemyHealthSlider.get() : nullptr) bar->SetValue(target.CurrentHealth());
}

void Weapon::LogShot() { engine::Log::Info("Shooting"); }
