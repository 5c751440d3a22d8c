#pragma once
// The player's submarine. The stick pitches it (forward: nose up, back: nose down, at most 10
// degrees), banks and turns it; the throttle slider sets its power (half the slider's value).
// Submerged (at or below waterHeight) it floats weightless and gains thrust while the power is
// above 0.065; surfaced it falls back under gravity, levels out and has no thrust. Missiles are
// launched from the HUD button (and "Fire1"), one every `reload` seconds. Its death loses the level.
//
// Desktop controls beside the stick: axis "Throttle" moves the throttle slider (its whole range in
// about two seconds), button "Fire1" launches a missile.
//
// Scene keys: pitch (tilt degrees per frame at full stick), yaw (bank degrees at full stick),
// roll (heading degrees per frame at full stick), thrust [1] (the engines' push at a given power:
// the top speed goes with it), reload [3] (s between launches), Rotor (propeller), throtle (HUD slider),
// misslePref (missile template), missleSpeed [30], missleYfactor [10] (spawn height above the
// submarine), waterEffect (shown below a depth of 9.8), waterHeight (from Underwater).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/naval/IKillable.h"
#include "game/shared/Underwater.h"

namespace engine {
class Rigidbody;
class Slider;
}  // namespace engine

class Submarine : public Underwater, public IKillable {
  NAVAL_COMPONENT(Submarine, Underwater)

 public:
  static constexpr float kThrustPower = 0.065f;   // power below which there is no thrust
  static constexpr float kThrustRamp = 0.1f;      // speed gained or lost per second
  static constexpr float kMaxTilt = 10;           // degrees
  // The stick's tilt and the thrust were tuned as amounts per frame at this rate; they are scaled
  // by the frame's length, so the submarine handles the same at any frame rate.
  static constexpr float kTunedFrameRate = 60;
  static constexpr float kDeepWater = -9.8f;      // height below which the deep-water effect shows
  static constexpr float kReload = 3;             // s between launches unless the boat says otherwise
  static constexpr float kMissileLife = 12;       // s before a launched missile is removed
  static constexpr float kThrottleRate = 0.5f;    // slider units per second on the throttle keys

  float speed = 2;
  float pitch = 0.2f;
  float yaw = 20;
  float roll = 1;
  float thrust = 1;
  float reload = kReload;
  engine::Ref<engine::Transform> Rotor;
  engine::Ref<engine::Slider> throtle;
  float power = 0;
  float horizontal = 0, vertical = 0;
  engine::Ref<engine::Rigidbody> m_Rigibody;
  bool canFire = false;
  float timer = 0;
  engine::Ref<engine::GameObject> misslePref;
  float missleSpeed = 30;
  float missleYfactor = 10;
  engine::Ref<engine::GameObject> waterEffect;
  float tilt = 0;

  void LaunchMissile();
  void Tick() override;

  void Die() override;
  void Revive() override {}

  void OnEnable() override;
  void Start() override;
  void Update() override;
};
