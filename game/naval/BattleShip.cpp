#include "game/naval/BattleShip.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Slider.h"
#include "game/naval/Cannon.h"
#include "game/naval/EffectsManager.h"
#include "game/naval/EventManager.h"
#include "game/naval/FLoatObjectScript.h"
#include "game/naval/HomingMissile.h"
#include "game/naval/InputManager.h"
#include "game/naval/Missile.h"
#include "game/naval/PlayerMachine.h"
#include "game/naval/PlayerVessel.h"
#include "game/naval/ShipSinking.h"
#include "game/naval/SoundManager.h"
#include "game/naval/missileL.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelReports.h"
#include "game/transformer/CameraManager.h"

using engine::Vector3;

NAVAL_REFLECT(BattleShip) {
  r.Field("sailSpeed", &BattleShip::sailSpeed)
      .Field("sailThreshold", &BattleShip::sailThreshold)
      .Field("steerSpeed", &BattleShip::steerSpeed)
      .Field("steerThreshold", &BattleShip::steerThreshold)
      .Field("AIShipController", &BattleShip::AIShipController)
      .Field("timeBetweenAttacks", &BattleShip::timeBetweenAttacks)
      .Field("COM", &BattleShip::COM)
      .Field("Type", &BattleShip::Type)
      .Field("misslePref", &BattleShip::misslePref)
      .Field("missleSpeed", &BattleShip::missleSpeed)
      .Field("missleYfactor", &BattleShip::missleYfactor)
      .Field("Target", &BattleShip::Target);
}

void BattleShip::Awake() {
  floatObject = GetComponent<FLoatObjectScript>();
  for (Cannon* c : GetComponentsInChildren<Cannon>(true)) cannons.emplace_back(c);
  shipAudio = GetComponent<engine::AudioSource>();
}

void BattleShip::Start() {
  if (AIShipController) {
    aiBattleShip = GetComponent<ShipPilot>();
    return;
  }
  EnterPlay(gameObject(), "Ship");
}

engine::Rigidbody* BattleShip::body() const {
  // The buoyancy's body is found once, when it is created; the hull asks for it every step.
  if (engine::Rigidbody* b = floatBody_.get()) return b;
  if (FLoatObjectScript* f = floatObject.get())
    if (engine::Rigidbody* b = f->objectRigidBody.get()) {
      floatBody_ = b;
      return b;
    }
  return GetComponent<engine::Rigidbody>();
}

engine::Transform* BattleShip::launchTarget() const {
  if (engine::GameObject* t = Target.get()) return t->transform();
  if (ShipPilot* ai = aiBattleShip.get()) return ai->PilotTarget();
  return nullptr;
}

float BattleShip::EngineHumPitch(float throttle) {
  return kIdleHum + (kFlankHum - kIdleHum) * engine::Mathf::Clamp01(std::fabs(throttle));
}

void BattleShip::Update() {
  if (engine::AudioSource* audio = shipAudio.get()) audio->pitch = EngineHumPitch(movementFactor);
  if (AIShipController) {
    if (ShipPilot* ai = aiBattleShip.get()) ai->Tick();
    return;
  }
  ReadPlayerInput();

  CameraManager* camera = CameraManager::singelton();
  if (camera) {
    camera->ChangeState(input.aiming ? "ShipAiming" : "Ship");
    camera->isController = !input.aiming;
  }
  if (input.aiming && camera) {
    const Vector3 look = camera->transform()->forward();
    for (const auto& ref : cannons)
      if (Cannon* c = ref.get()) c->transform()->SetRotation(engine::Quaternion::LookRotation(look));
  }
  if (PlayerMachine* machine = PlayerMachine::Find()) machine->ShowCrosshair(input.aiming);

  timer += engine::Time::deltaTime();
  canFire = timer >= timeBetweenAttacks;
  if (canFire) Fire();
}

void BattleShip::ReadPlayerInput() {
  input.vertical = engine::Input::GetAxis("Vertical");
  input.horizontal = engine::Input::GetAxis("Horizontal");
  if (engine::Input::GetButtonDown("Fire2")) {
    input.aiming = !input.aiming;
    if (InputManager* record = InputManager::Instance()) record->currentInput = "Fire2";
  }
  input.fire = engine::Input::GetButtonDown("Fire1");
  if (input.fire)
    if (InputManager* record = InputManager::Instance()) record->currentInput = "Fire1";
}

std::optional<Vector3> BattleShip::AimPoint(bool* onWater) {
  if (onWater) *onWater = false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  const Vector3 centre(static_cast<float>(static_cast<int>(cam->pixelWidth()) / 2),
                       static_cast<float>(static_cast<int>(cam->pixelHeight()) / 2), 0);
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(cam->ScreenPointToRay(centre), hit, kAimRange, engine::LayerMask::Of(engine::Layers::Water),
                               engine::QueryTriggerInteraction::Collide)) {
    if (onWater) *onWater = true;
    return hit.point;
  }
  // A point along the camera's view, counted from the world origin.
  return cam->transform()->forward() * kAimRange;
}

void BattleShip::Fire() {
  // Asked every frame once reloaded: only a frame with a shot order does the work (and the log).
  if (!input.fire) return;
  engine::Log::Info("Fire");
  bool onWater = false;
  const Vector3 attackPoint = AimPoint(&onWater).value_or(Vector3{});
  if (onWater) engine::Log::Info("in if attackpoint");
  for (const auto& ref : cannons)
    if (Cannon* c = ref.get()) c->Fire(attackPoint);
  timer = 0;
}

void BattleShip::FixedUpdate() {
  engine::Rigidbody* hull = body();
  if (!hull) return;
  const float dt = engine::Time::deltaTime();
  Balance(*hull);

  const float sailBlend = sailThreshold > 0 ? engine::Mathf::Clamp01(dt / sailThreshold) : 1.0f;
  movementFactor += (input.vertical - movementFactor) * sailBlend;
  // The easing never quite reaches a stop; below this it has (and stays clear of denormal floats).
  if (std::fabs(movementFactor) < kSettled) movementFactor = 0;
  // The hull's heading, read once for the whole step (nothing below turns the transform).
  const engine::Quaternion heading = transform()->rotation();
  if (movementFactor != 0)
    hull->AddForce(heading * Vector3::forward() * (movementFactor * sailSpeed), engine::ForceMode::VelocityChange);

  // The rudder bites with the way on (the velocity's share along the keel); a rudder amidships
  // with nothing left to ease stays at rest without reading the way.
  if (input.horizontal != 0 || steerFactor != 0) {
    const Vector3 local = engine::Quaternion::Inverse(heading) * hull->velocity().normalized();
    const float steerBlend = steerThreshold > 0 ? engine::Mathf::Clamp01(dt / steerThreshold) : 1.0f;
    steerFactor += (std::fabs(local.z) * input.horizontal - steerFactor) * steerBlend;
    if (std::fabs(steerFactor) < kSettled) steerFactor = 0;
  }
  // The turn of this step (degrees about the hull's up) as a spin the body carries through the
  // step: the same heading change as turning the pose by hand, without moving the body by hand.
  // The spin is raised by what the step's angular drag will take off it.
  const float turn = steerSpeed * steerFactor;
  const float rate = turn * engine::Mathf::Deg2Rad / dt * (1 + hull->angularDrag() * dt);
  const Vector3 spin = hull->angularVelocity();
  // No turn asked of a hull that does not turn: the change below would be zero.
  if (rate == 0 && spin == Vector3::zero()) return;
  const Vector3 up = heading * Vector3::up();
  const float change = rate - Vector3::Dot(spin, up);
  // A hull already turning at the rudder's rate is left alone (a written spin wakes the body).
  if (std::fabs(change) > 1e-5f) hull->SetAngularVelocity(spin + up * change);
}

void BattleShip::Balance(engine::Rigidbody& hull) {
  // The body takes its centre of mass in its own frame: the offset, measured on the upright hull,
  // stays fixed to the hull (a centre below the waterline rights it as it rolls). Rewriting it as
  // the hull rolls would rebuild the body's shape every step, so it is written when it changes,
  // and the "COM" marker child shows it.
  if (comWritten_ && COM == lastCom_ && m_com) return;
  engine::Transform* marker = m_com.get();
  if (!marker) {
    engine::GameObject* com = engine::GameObject::Create("COM");
    com->transform()->SetParent(transform(), false);
    marker = com->transform();
    m_com = marker;
  }
  marker->SetLocalPosition(COM);
  hull.SetCenterOfMass(COM);
  lastCom_ = COM;
  comWritten_ = true;
}

namespace {
// Whether `heading` already faces the level bearing `toward` (toward.y == 0): the |cosine| of half
// the angle between the heading and the bearing's rotation, Quaternion::LookRotation(toward), is
// above 0.999999 (within about 0.16 degrees). That rotation is the turn about the vertical by the
// bearing's angle; its half-angle tangent gives it up to a positive factor (of the two forms, the
// one that stays clear of zero), so the squared cosine of the half angle, against the squared
// norms, comes in one square root and no division, where building the rotation and normalising
// both takes six square roots and twenty-one divisions. Worked in double it is exact but for the
// last bits; only within the float rounding of the line (about one look in fifty for a ship
// holding its bearing) is the rotation built, so the answer is the rotation's own.
bool OnBearing(engine::Quaternion heading, Vector3 toward) {
  const double x = toward.x, z = toward.z;
  const double length = std::sqrt(x * x + z * z);
  double sinHalf, cosHalf;  // of the bearing's angle about the vertical, times the same factor
  if (z >= 0) {
    sinHalf = x;
    cosHalf = length + z;
  } else {
    sinHalf = length - z;
    cosHalf = x;
  }
  const double dot = heading.y * sinHalf + heading.w * cosHalf;
  const double headingNorm = static_cast<double>(heading.x) * heading.x + static_cast<double>(heading.y) * heading.y +
                             static_cast<double>(heading.z) * heading.z + static_cast<double>(heading.w) * heading.w;
  const double norms = headingNorm * (sinHalf * sinHalf + cosHalf * cosHalf);
  constexpr float kCos = 0.999999f;
  constexpr double kLine = static_cast<double>(kCos) * kCos;  // of the squared cosine
  constexpr double kRounding = 1.2e-6;  // over twice the float path's largest error seen near the line
  if (dot * dot > (kLine + kRounding) * norms) return true;
  if (dot * dot < (kLine - kRounding) * norms) return false;
  return std::fabs(engine::Quaternion::Dot(heading.normalized(), engine::Quaternion::LookRotation(toward).normalized())) > kCos;
}
}  // namespace

void BattleShip::AIAttacking(Vector3 /*targetPosition*/) {
  engine::Transform* t = transform();
  AttackView view;
  view.aim = launchTarget();
  if (view.aim) view.aimPosition = view.aim->position();
  view.here = t->position();
  view.heading = t->rotation();
  AIAttacking(view);
}

void BattleShip::AIAttacking(const AttackView& view) {
  engine::Transform* aim = view.aim;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime();
  if (aim) {
    Vector3 toward = view.aimPosition - view.here;
    toward.y = 0;  // a hull on the sea turns, it does not pitch toward a diving target
    const engine::Quaternion heading = view.heading;
    // A hull found on its bearing keeps it while neither it nor the target moves (a ship lying
    // at attack range): the same pose and bearing need no second look.
    const bool unchanged = onBearing_ && toward == bearingToward_ && heading == bearingHeading_;
    if (!unchanged && toward.sqrMagnitude() > 1e-6f) {
      // Already on the bearing: leave the pose alone (a written pose moves the body).
      onBearing_ = OnBearing(heading, toward);
      if (!onBearing_) t->SetRotation(engine::Quaternion::Slerp(heading, engine::Quaternion::LookRotation(toward), dt * 30));
      bearingToward_ = toward;
      bearingHeading_ = heading;
    }
  }
  timer += dt;
  canFire = timer >= timeBetweenAttacks;
  if (canFire && input.aiming) [[unlikely]]
    LaunchMissile(aim);
}

void BattleShip::LaunchMissile(engine::Transform* aim) {
  engine::GameObject* prefab = misslePref.get();
  if (!prefab) return;
  engine::Transform* t = transform();
  engine::GameObject* missile =
      engine::Instantiate(prefab, t->position() + t->up() * missleYfactor, t->rotation());
  if (!missile->activeSelf()) missile->SetActive(true);
  if (auto* missileBody = missile->GetComponent<engine::Rigidbody>()) missileBody->SetVelocity(t->forward() * missleSpeed);
  if (auto* warhead = missile->GetComponent<Missile>()) warhead->LaunchedBy(gameObject());
  if (aim) {
    if (auto* glide = missile->GetComponent<missileL>(); glide && !glide->target) glide->target = aim;
    if (auto* homing = missile->GetComponent<HomingMissile>(); homing && !homing->target) homing->target = aim;
  }
  if (AllRef* refs = AllRef::instance())
    if (engine::AudioSource* launch = refs->MissleLaunchSound.get()) launch->Play();
  engine::Destroy(missile, kMissileLife);
  timer = 0;
}

void BattleShip::Die() {
  engine::Log::Info("Trying to call Die - BattleShip");
  PlayerMachine* machine = PlayerMachine::Find();
  const bool shipForm = machine && machine->IsShip();
  if (!shipForm && Type != ShipType::Enemy) return;
  engine::Log::Info("Die has run - BattleShip");
  AllRef* refs = AllRef::instance();
  LevelReports* level = LevelReports::Current();
  if (AIShipController) {
    if (Type == ShipType::Enemy) {
      if (refs && refs->EnemyHealthSlider) refs->EnemyHealthSlider->gameObject()->SetActive(false);
      engine::Log::Info("Enemy Ship Killed");
      if (refs && refs->blminimap) refs->blminimap->RemoveMarker(gameObject(), false);
      if (level) {
        const int open = level->ObjectiveDone();
        engine::Log::Info("obj now: " + std::to_string(open));
        level->OnLevelCheck();
      }
      EventManager::TriggerEvent("EnemyKilled");
    } else {
      engine::Log::Info("Player Ship Killed");
      EventManager::TriggerEvent("AllyKilled");
    }
  }
  if (engine::Rigidbody* hull = body()) hull->SetDrag(kSinkingDrag);
  StartCoroutine(Sink());
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffectAt(sounds->death.get(), transform()->position());
  if (EffectsManager* effects = EffectsManager::Instance()) {
    const Vector3 p = transform()->position();
    effects->PlayEffect(effects->deathEffect, Vector3(p.x, 0, p.z));
  }
  // Everything on the hull stops (its buoyancy too), so it goes down under the heavy drag.
  for (engine::Behaviour* b : GetComponents<engine::Behaviour>()) b->SetEnabled(false);
  // Off the waves, she founders where everyone can see it until she is gone.
  gameObject()->AddComponent<ShipSinking>()->duration = kSinkingTime;
  if (Type == ShipType::Ally) {
    GameManager::Instance().GameStatus = "Loose";
    if (level) level->OnLevelCheck();
  }
  transform()->SetParent(nullptr);
  engine::Log::Info("Die has run  Completed - BattleShip");
}

engine::Routine BattleShip::Sink() {
  co_await engine::WaitForSeconds(kSinkingTime);
  if (AllRef* refs = AllRef::instance())
    if (engine::MiniMap* map = refs->blminimap.get()) map->RemoveMarker(gameObject(), true);
  gameObject()->SetActive(false);
}
