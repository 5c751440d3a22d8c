/*
 * Steers the player's submarine from the stick and the throttle slider. Each Update advances the
 * reload timer, runs Tick, then reads the input and applies tilt and thrust. Tick comes first
 * because it measures the height before `underwater` decides on gravity, levelling and thrust.
 * LaunchMissile shares the timer with Update, and Die disables the component and reports the loss.
 */
#include "game/naval/Submarine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Missile.h"
#include "game/naval/PlayerVessel.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelReports.h"

using engine::Quaternion;
using engine::Vector3;

NAVAL_REFLECT(Submarine) {
  r.Field("speed", &Submarine::speed)
      .Field("pitch", &Submarine::pitch)
      .Field("yaw", &Submarine::yaw)
      .Field("roll", &Submarine::roll)
      .Field("thrust", &Submarine::thrust)
      .Field("reload", &Submarine::reload)
      .Field("Rotor", &Submarine::Rotor)
      .Field("throtle", &Submarine::throtle)
      .Field("misslePref", &Submarine::misslePref)
      .Field("missleSpeed", &Submarine::missleSpeed)
      .Field("missleYfactor", &Submarine::missleYfactor)
      .Field("waterEffect", &Submarine::waterEffect);
  r.Method("LaunchMissile", &Submarine::LaunchMissile);
}

void Submarine::OnEnable() {
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
}

void Submarine::Start() {
  m_Rigibody = GetComponent<engine::Rigidbody>();
  EnterPlay(gameObject(), "Submarine");
}

void Submarine::Tick() {
  engine::Transform* t = transform();
  Measure(t->position().y);
  if (engine::Rigidbody* body = m_Rigibody.get()) body->SetUseGravity(!underwater);
  if (!underwater) {
    const Quaternion upright = Quaternion::Euler(0, t->localEulerAngles().y, 0);
    t->SetLocalRotation(Quaternion::Lerp(t->localRotation(), upright, 2 * engine::Time::deltaTime()));
    // Tilt does not build up while surfaced: Update adds at most one frame's worth afterwards, 0.2
    // degrees at full stick with pitch 0.2 and 60 frames per second.
    tilt = 0;
  }
}

void Submarine::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  if (engine::GameObject* deep = waterEffect.get()) {
    const bool shown = t->position().y < kDeepWater;
    if (deep->activeSelf() != shown) deep->SetActive(shown);
  }
  timer += dt;
  Tick();

  vertical = engine::Input::GetAxis("Vertical");
  horizontal = engine::Input::GetAxis("Horizontal");
  engine::Slider* slider = throtle.get();
  if (slider) {
    const float keys = engine::Input::GetAxis("Throttle");
    // Unscaled time keeps the keys' pace the same when the game's time scale changes.
    if (keys != 0) slider->SetValue(slider->value() + keys * kThrottleRate * engine::Time::unscaledDeltaTime() *
                                                          (slider->maxValue() - slider->minValue()));
  }
  // Without a slider the power is 0. Thrust needs a power above 0.065, so the slider must stand
  // above 0.13.
  power = (slider ? slider->value() : 0) * 0.5f;
  // The engines hum with the slider (power is half its value), as a surface hull's with its throttle.
  if (auto* hum = GetComponent<engine::AudioSource>()) hum->pitch = BattleShip::EngineHumPitch(power * 2);
  if (engine::Input::GetButtonDown("Fire1")) LaunchMissile();

  // This is 1 at 60 frames per second and 2 at 30, so per-frame amounts add up to the same per
  // second.
  const float tunedFrames = dt * kTunedFrameRate;
  tilt = engine::Mathf::Clamp(tilt + pitch * vertical * tunedFrames, -kMaxTilt, kMaxTilt);
  // The heading aims `roll` degrees past the current one and the Lerp closes 4 * dt of that gap,
  // so full stick with roll 1 turns about 4 degrees per second.
  const Quaternion aim = Quaternion::Euler(-tilt, t->localEulerAngles().y + roll * horizontal, -horizontal * yaw);
  t->SetLocalRotation(Quaternion::Lerp(t->localRotation(), aim, engine::Mathf::Clamp01(4 * dt)));

  if (power > kThrustPower && underwater) {
    // Speed never exceeds power: at power 0.5 it takes 5 seconds to climb from 0.
    speed = engine::Mathf::Clamp(speed + kThrustRamp * dt, 0.0f, power);
    if (engine::Rigidbody* body = m_Rigibody.get())
      body->AddForce(t->forward() * (speed * thrust * tunedFrames), engine::ForceMode::VelocityChange);
  } else {
    // The cap holds here too, so a throttle at zero drops speed to 0 at once, while surfacing
    // under power loses 0.1 per second.
    speed = engine::Mathf::Clamp(speed - kThrustRamp * dt, 0.0f, power);
  }
  if (engine::Transform* rotor = Rotor.get()) rotor->Rotate(Vector3(0, 0, -30 * speed));
}

void Submarine::LaunchMissile() {
  // The timer starts at 0, so the first launch also waits `reload` seconds.
  canFire = timer >= reload;
  if (!canFire) return;
  engine::GameObject* prefab = misslePref.get();
  if (!prefab) return;
  engine::Transform* t = transform();
  engine::GameObject* missile = engine::Instantiate(prefab, t->position() + t->up() * missleYfactor, t->rotation());
  if (auto* body = missile->GetComponent<engine::Rigidbody>()) body->SetVelocity(t->forward() * missleSpeed);
  if (auto* warhead = missile->GetComponent<Missile>()) warhead->LaunchedBy(gameObject());
  if (AllRef* refs = AllRef::instance())
    if (engine::AudioSource* launch = refs->MissleLaunchSound.get()) launch->Play();
  engine::Destroy(missile, kMissileLife);
  // Reset only after a launch; an attempt that returns early keeps the time already waited.
  timer = 0;
}

void Submarine::Die() {
  engine::Log::Info("Trying to call Die - Submarine ");
  engine::Log::Info("Die has run - Submarine");
  SetEnabled(false);
  // Set before OnLevelCheck, so the status already reads "Loose" when the check runs.
  GameManager::Instance().GameStatus = "Loose";
  if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();
}
