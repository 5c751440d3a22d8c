#pragma once
// The hull of every surface warship: the player's battleship and every AI ship, allied or enemy.
// Each frame it reads its InputHandler (filled from the player's controls, or by AIBattleShip),
// sails and steers every physics step, aims and fires its cannons (player) or launches missiles at
// its Target (AI), floats by the FLoatObjectScript on the same object and sinks when it dies.
//
// Player controls: axes "Vertical" (throttle) and "Horizontal" (rudder), button "Fire2" toggles
// aiming (the guns follow the camera, camera state "ShipAiming"), button "Fire1" fires every
// cannon once reloaded.
//
// Scene keys (defaults in brackets): sailSpeed (velocity added per physics step at full throttle;
// with the body's drag d and step t the top speed is sailSpeed / (d * t)), sailThreshold (throttle
// response, s), steerSpeed (degrees per physics step at full rudder and full way), steerThreshold
// (rudder response, s), AIShipController [false], timeBetweenAttacks [3] (reload, s), COM (centre
// of mass offset from the hull's origin, in the hull's frame), Type [0 Ally, 1 Enemy], misslePref (missile
// template an AI ship launches), missleSpeed [30], missleYfactor [10] (spawn height over the hull),
// Target (what an AI ship's launcher faces; unset: the AI's target).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/naval/IKillable.h"
#include "game/naval/InputHandler.h"
#include "game/naval/ShipPilot.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine
class Cannon;
class FLoatObjectScript;

class BattleShip : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(BattleShip, engine::Behaviour)

 public:
  enum class ShipType : int32_t { Ally = 0, Enemy = 1 };

  static constexpr float kAimRange = 600;     // units, the aim ray against the sea
  static constexpr float kSinkingDrag = 80;   // drag of a dead hull
  static constexpr float kSinkingTime = 5;    // s from death to deactivation
  static constexpr float kMissileLife = 12;   // s before a launched missile is removed
  static constexpr float kSettled = 1e-6f;    // throttle and rudder below this have eased to rest
  static constexpr float kIdleHum = 0.7f;     // engine_hum pitch with the engines stopped
  static constexpr float kFlankHum = 1.4f;    // and at full throttle, ahead or astern

  // The engine_hum pitch for an eased throttle of -1..1.
  static float EngineHumPitch(float throttle);

  engine::Ref<FLoatObjectScript> floatObject;
  engine::Ref<ShipPilot> aiBattleShip;  // the AIBattleShip beside an AI-driven hull
  std::vector<engine::Ref<Cannon>> cannons;
  engine::Ref<engine::AudioSource> shipAudio;
  float sailSpeed = 0.3f;
  float sailThreshold = 1;
  float steerSpeed = 1;
  float steerThreshold = 0.5f;
  bool AIShipController = false;
  float timeBetweenAttacks = 3;
  float timer = 0;
  engine::Vector3 COM;
  InputHandler input;
  float movementFactor = 0;
  float steerFactor = 0;
  bool canFire = false;
  engine::Ref<engine::Transform> m_com;
  ShipType Type = ShipType::Ally;
  engine::Ref<engine::GameObject> misslePref;
  float missleSpeed = 30;
  float missleYfactor = 10;
  engine::Ref<engine::GameObject> Target;

  // Fires every cannon at the point under the screen centre, if a shot was asked for this frame.
  void Fire();
  // Where a shot now would send the shells (what Fire aims at): the point where the main camera's
  // centre ray meets the sea within kAimRange (`onWater` set), else the point kAimRange along the
  // camera's forward direction counted from the world origin. None without a main camera.
  static std::optional<engine::Vector3> AimPoint(bool* onWater = nullptr);
  // One frame of an AI ship's missile attack: turns toward Target and launches on reload while
  // aiming. The argument is the AI's target position, not used.
  void AIAttacking(engine::Vector3 targetPosition);
  // The same frame of attack, from the poses the AI has already read this frame: what the launcher
  // faces (launchTarget()) and where it is, and this hull's position and rotation.
  struct AttackView {
    engine::Transform* aim = nullptr;
    engine::Vector3 aimPosition;
    engine::Vector3 here;
    engine::Quaternion heading;
  };
  void AIAttacking(const AttackView& view);
  // The hull's body (on the buoyancy's object), or null.
  engine::Rigidbody* body() const;
  // What the launcher faces: Target, else the AI's target.
  engine::Transform* launchTarget() const;

  void Die() override;
  void Revive() override {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ReadPlayerInput();
  void Balance(engine::Rigidbody& hull);
  // The launch of one missile toward `aim`, once reloaded: kept out of the attack's every-frame path.
  [[gnu::cold]] void LaunchMissile(engine::Transform* aim);
  engine::Routine Sink();
  mutable engine::Ref<engine::Rigidbody> floatBody_;  // the buoyancy's body, once found
  engine::Vector3 lastCom_;
  bool comWritten_ = false;
  // The last bearing check of AIAttacking that left the pose alone, and what it looked at.
  bool onBearing_ = false;
  engine::Vector3 bearingToward_;
  engine::Quaternion bearingHeading_;
};
