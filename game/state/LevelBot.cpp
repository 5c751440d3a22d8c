#include "game/state/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/DragSubmarine.h"
#include "game/naval/Health.h"
#include "game/naval/Submarine.h"
#include "game/naval/blast.h"
#include "game/state/Checkpoints.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/state/checkPoint.h"
#include "game/state/gameover.h"
#include "game/transformer/LandTarget.h"

using engine::Vector3;

NAVAL_REFLECT(LevelBot) {
  r.Field("readingTime", &LevelBot::readingTime).Field("giveUpAfter", &LevelBot::giveUpAfter);
}

LevelBot::LevelBot() = default;
LevelBot::~LevelBot() = default;

engine::Transform* PlayerVesselInPlay() {
  for (BattleShip* hull : engine::FindObjectsOfType<BattleShip>())
    if (!hull->AIShipController && hull->isActiveAndEnabled()) return hull->transform();
  if (Submarine* sub = engine::FindObjectOfType<Submarine>(); sub && sub->isActiveAndEnabled()) return sub->transform();
  return nullptr;
}

namespace {

float HealthOf(engine::Transform* vessel) {
  if (!vessel) return 0;
  // The vessel's own hit points, else the transforming machine's that it is the sea form of.
  Health* health = vessel->gameObject()->GetComponentInParent<Health>(true);
  if (!health) return 0;
  return health->IsDead() ? 0.0f : std::max(0.0f, health->CurrentHealth());
}

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

// Where the vessel should head next for the level's objectives, and whether it is a target to shoot.
struct Goal {
  Vector3 position;
  bool enemy = false;
  bool found = false;
};

Goal NextGoal(const Vector3& from) {
  Goal goal;
  float best = std::numeric_limits<float>::infinity();
  auto consider = [&](const Vector3& at, bool enemy, float bias = 0) {
    float d = Vector3::Distance(Flat(at), Flat(from)) + bias;
    if (d < best) {
      best = d;
      goal = {at, enemy, true};
    }
  };
  // A load to take in tow comes first: its drop point shows only once it is towed.
  for (DragSubmarine* load : engine::FindObjectsOfType<DragSubmarine>()) {
    engine::GameObject* handle = load->handle.get();
    if (handle && !handle->activeSelf()) {
      consider(load->transform()->position(), false, -1e6f);
    }
  }
  if (goal.found) return goal;
  for (checkPoint* c : engine::FindObjectsOfType<checkPoint>()) consider(c->transform()->position(), false);
  for (Checkpoints* c : engine::FindObjectsOfType<Checkpoints>()) consider(c->transform()->position(), false);
  for (AIBattleShip* ai : engine::FindObjectsOfType<AIBattleShip>()) {
    BattleShip* hull = ai->battleShip.get();
    Health* health = ai->myHealth.get();
    if (hull && hull->Type == BattleShip::ShipType::Enemy && health && !health->IsDead())
      consider(ai->transform()->position(), true);
  }
  for (LandTarget* target : engine::FindObjectsOfType<LandTarget>())
    if (!target->destroyed() && target->countsAsObjective) consider(target->transform()->position(), true);
  return goal;
}

// A push away from the mines and forbidden zones near the vessel's way ahead (flat, unnormalised).
Vector3 AvoidHazards(engine::Transform* vessel, const Vector3& heading) {
  const Vector3 at = Flat(vessel->position());
  Vector3 push;
  auto avoid = [&](const Vector3& nearest, float clearance) {
    Vector3 away = at - Flat(nearest);
    float d = away.magnitude();
    if (d > clearance + 25 || d < 1e-3f) return;
    // Only what lies ahead matters; a hazard behind is being left.
    if (Vector3::Dot(heading, Flat(nearest) - at) < -clearance) return;
    float weight = (clearance + 25 - d) / 25;
    push += away * (weight * weight * 3 / d);
  };
  for (blast* mine : engine::FindObjectsOfType<blast>()) {
    float radius = 3;
    if (auto* sphere = mine->gameObject()->GetComponent<engine::SphereCollider>()) radius = sphere->radius;
    avoid(mine->transform()->position(), radius + 6);
  }
  for (gameover* zone : engine::FindObjectsOfType<gameover>()) {
    auto* collider = zone->gameObject()->GetComponent<engine::Collider>();
    if (!collider) continue;
    const engine::Bounds box = collider->bounds();
    avoid(Vector3::Min(Vector3::Max(vessel->position(), box.min()), box.max()), 8);
  }
  return push;
}

}  // namespace

void LevelBot::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  input_ = std::make_unique<engine::ScriptedInput>();
}

void LevelBot::Restart() {
  ReleaseControls();
  result_ = {};
  waited_ = 0;
  playing_ = false;
}

void LevelBot::ReleaseControls() {
  if (!input_) return;
  input_->SetAxis("Vertical", 0);
  input_->SetAxis("Horizontal", 0);
  input_->SetAxis("Throttle", 0);
  if (firing_) input_->ReleaseButton("Fire1");
  firing_ = false;
}

void LevelBot::Update() {
  if (result_.finished) return;
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  engine::Transform* vessel = PlayerVesselInPlay();
  if (level->ended()) {
    ReleaseControls();
    // The coins are paid as the end panel comes up, a frame after the end.
    if (engine::Time::timeScale() != 0) return;
    result_.finished = true;
    result_.won = !GameManager::Instance().IsLost();
    result_.coins = Preferences::Instance().Coins();
    result_.health = result_.won ? HealthOf(vessel) : 0;
    return;
  }
  if (engine::Time::timeScale() == 0) {
    // The instruction panel freezes the level until it is dismissed, as a reader would.
    if (playing_) return;  // paused by someone else
    if ((waited_ += engine::Time::unscaledDeltaTime()) < readingTime) return;
    waited_ = 0;
    level->HideInstruction();
    playing_ = true;
    return;
  }
  playing_ = true;
  result_.seconds += engine::Time::deltaTime();
  if (result_.seconds > giveUpAfter) {
    ReleaseControls();
    result_.finished = true;
    result_.coins = Preferences::Instance().Coins();
    result_.health = HealthOf(vessel);
    return;
  }
  Steer(vessel);
}

void LevelBot::Steer(engine::Transform* ship) {
  if (firing_) {
    input_->ReleaseButton("Fire1");
    firing_ = false;
  }
  if (!ship) return;
  const Goal goal = NextGoal(ship->position());
  // A submarine runs on its throttle; the stick only pitches it.
  const bool submarine = ship->gameObject()->GetComponent<Submarine>() != nullptr;
  input_->SetAxis("Throttle", submarine ? 1.0f : 0.0f);
  if (!goal.found) {
    input_->SetAxis("Vertical", 0);
    input_->SetAxis("Horizontal", 0);
    return;
  }
  Vector3 toTarget = Flat(goal.position - ship->position());
  const float distance = toTarget.magnitude();
  Vector3 heading = distance > 1e-3f ? toTarget / distance : Flat(ship->forward());
  Vector3 way = heading + AvoidHazards(ship, heading);
  const Vector3 forward = Flat(ship->forward());
  const float angle = Vector3::SignedAngle(forward, way, Vector3::up());
  const float aim = Vector3::SignedAngle(forward, toTarget, Vector3::up());
  input_->SetAxis("Horizontal", engine::Mathf::Clamp(angle / 30.0f, -1.0f, 1.0f));
  if (submarine) {
    input_->SetAxis("Vertical", 0);
  } else if (goal.enemy && distance < 45) {
    // Close enough for the shells (they land under the view's centre, ahead of the bow): hold there.
    input_->SetAxis("Vertical", 0.2f);
  } else {
    // Slow down for sharp turns so the vessel does not circle its target.
    input_->SetAxis("Vertical", std::fabs(angle) > 60 ? 0.3f : 1.0f);
  }
  if (goal.enemy && distance < 70 && std::fabs(aim) < 6) {
    input_->PressButton("Fire1");
    firing_ = true;
  }
}
