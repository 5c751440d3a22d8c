#include "game/bot/LevelBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Tags.h"
#include "engine/core/Time.h"
#include "engine/anim/PathFollower.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/DragSubmarine.h"
#include "game/naval/HarbourCraft.h"
#include "game/naval/Health.h"
#include "game/naval/Submarine.h"
#include "game/naval/blast.h"
#include "game/state/Chase.h"
#include "game/state/Checkpoints.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/state/checkPoint.h"
#include "game/state/gameover.h"
#include "game/transformer/Character.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/LandTarget.h"
#include "game/transformer/Patrol.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"
#include "game/transformer/mtp/WeaponHook.h"
#include "game/tutorials/KeyTutorial.h"
#include "game/tutorials/TutorialManager.h"

using engine::Vector3;

namespace {
constexpr float kShellSpeed = 90;  // units a second, the Shell template's flight
constexpr float kNearestShot = 28;  // units: a shell landing nearer would hit the hull's own blast
constexpr float kCruisingDepth = -3.5f;  // the submarine's height under way between targets
// Near a ship to sink the submarine comes up this far: its missiles, launched two units over the
// boat and running straight, then leave at the enemy's waterline instead of passing under its keel.
constexpr float kAttackDepth = -2.0f;
constexpr float kAttackRun = 150;  // units from the enemy where the boat starts coming up
}

// What the bot looks at in the scene in one frame, gathered in one walk of the loaded scenes (it
// only reads): each list in hierarchy order, as the scene searches would give it.
struct LevelBotView {
  std::vector<BattleShip*> hulls;
  Submarine* submarine = nullptr;     // the first
  HarbourCraft* craft = nullptr;      // the first: a city level's boat
  MTP::InputHadler* robot = nullptr;  // the first
  std::vector<DragSubmarine*> loads;
  std::vector<Chase*> chases;
  std::vector<checkPoint*> checkPoints;
  std::vector<Checkpoints*> checkpointSets;
  std::vector<AIBattleShip*> ships;
  std::vector<LandTarget*> landTargets;
  std::vector<EnemyAI*> guns;       // a garrison's emplacements
  std::vector<Patrol*> soldiers;    // and riflemen
  std::vector<blast*> mines;
  std::vector<gameover*> zones;

  void Gather() {
    hulls.clear();
    submarine = nullptr;
    craft = nullptr;
    robot = nullptr;
    loads.clear();
    chases.clear();
    checkPoints.clear();
    checkpointSets.clear();
    ships.clear();
    landTargets.clear();
    guns.clear();
    soldiers.clear();
    mines.clear();
    zones.clear();
    engine::World::Current().VisitLoadedScenes([this](engine::Scene* scene) {
      for (engine::GameObject* root : scene->rootObjects())
        root->VisitComponentsInChildren(false, [this](engine::Component* c) {
          // Every object's transform, a third of what the walk meets, is never what the bot looks for.
          if (c != c->gameObject()->transform()) Sort(c);
          return false;
        });
      return false;
    });
  }

 private:
  enum class Kind : unsigned char {
    None, Hull, Submarine, Craft, Robot, Load, Chase, CheckPoint, CheckpointSet, Ship, LandTarget, Gun, Soldier, Mine, Zone
  };

  // Which list a component type belongs in, decided once per type: most of a scene is scenery.
  // Asked for every component of the scene in every frame, so the answer for a type is first
  // looked for in a small table indexed by the type's address.
  Kind KindOf(const engine::TypeInfo& type) {
    // Fibonacci hashing: the top bits of the address times 2^64 / phi spread neighbouring types.
    const std::uint64_t spread = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type)) * 0x9E3779B97F4A7C15ull;
    Memo& memo = memo_[spread >> (64 - kMemoBits)];
    if (memo.type != &type) memo = {&type, Classify(type)};
    return memo.kind;
  }

  Kind Classify(const engine::TypeInfo& type) {
    auto [it, added] = kinds_.try_emplace(&type, Kind::None);
    if (added) {
      const std::pair<const engine::TypeInfo*, Kind> kinds[] = {
          {&BattleShip::StaticType(), Kind::Hull},       {&Submarine::StaticType(), Kind::Submarine},
          {&HarbourCraft::StaticType(), Kind::Craft},
          {&MTP::InputHadler::StaticType(), Kind::Robot}, {&DragSubmarine::StaticType(), Kind::Load},
          {&Chase::StaticType(), Kind::Chase},           {&checkPoint::StaticType(), Kind::CheckPoint},
          {&Checkpoints::StaticType(), Kind::CheckpointSet}, {&AIBattleShip::StaticType(), Kind::Ship},
          {&LandTarget::StaticType(), Kind::LandTarget}, {&EnemyAI::StaticType(), Kind::Gun},
          {&Patrol::StaticType(), Kind::Soldier},        {&blast::StaticType(), Kind::Mine},
          {&gameover::StaticType(), Kind::Zone}};
      for (const auto& [base, kind] : kinds)
        if (type.IsA(*base)) {
          it->second = kind;
          break;
        }
    }
    return it->second;
  }

  void Sort(engine::Component* c) {
    switch (KindOf(c->type())) {
      case Kind::None: return;
      case Kind::Hull: hulls.push_back(static_cast<BattleShip*>(c)); return;
      case Kind::Submarine:
        if (!submarine) submarine = static_cast<Submarine*>(c);
        return;
      case Kind::Craft:
        if (!craft) craft = static_cast<HarbourCraft*>(c);
        return;
      case Kind::Robot:
        if (!robot) robot = static_cast<MTP::InputHadler*>(c);
        return;
      case Kind::Load: loads.push_back(static_cast<DragSubmarine*>(c)); return;
      case Kind::Chase: chases.push_back(static_cast<Chase*>(c)); return;
      case Kind::CheckPoint: checkPoints.push_back(static_cast<checkPoint*>(c)); return;
      case Kind::CheckpointSet: checkpointSets.push_back(static_cast<Checkpoints*>(c)); return;
      case Kind::Ship: ships.push_back(static_cast<AIBattleShip*>(c)); return;
      case Kind::LandTarget: landTargets.push_back(static_cast<LandTarget*>(c)); return;
      case Kind::Gun: guns.push_back(static_cast<EnemyAI*>(c)); return;
      case Kind::Soldier: soldiers.push_back(static_cast<Patrol*>(c)); return;
      case Kind::Mine: mines.push_back(static_cast<blast*>(c)); return;
      case Kind::Zone: zones.push_back(static_cast<gameover*>(c)); return;
    }
  }

  struct Memo {
    const engine::TypeInfo* type = nullptr;
    Kind kind = Kind::None;
  };
  static constexpr int kMemoBits = 6;
  std::array<Memo, size_t{1} << kMemoBits> memo_{};
  std::unordered_map<const engine::TypeInfo*, Kind> kinds_;  // looked up only, never walked
};

NAVAL_REFLECT(LevelBot) {
  r.Field("readingTime", &LevelBot::readingTime).Field("giveUpAfter", &LevelBot::giveUpAfter);
}

LevelBot::LevelBot() = default;
LevelBot::~LevelBot() = default;

namespace {

engine::Transform* VesselIn(const LevelBotView& view) {
  // A city level hands the player one of the city's craft instead of the warship.
  if (HarbourCraft* craft = view.craft; craft && craft->isActiveAndEnabled()) return craft->transform();
  for (BattleShip* hull : view.hulls)
    if (!hull->AIShipController && hull->isActiveAndEnabled()) return hull->transform();
  if (Submarine* sub = view.submarine; sub && sub->isActiveAndEnabled()) return sub->transform();
  return nullptr;
}

}  // namespace

engine::Transform* PlayerVesselInPlay() {
  LevelBotView view;
  view.Gather();
  return VesselIn(view);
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
  bool onLand = false;  // a land target: the robot's work
  Vector3 velocity;      // how the target moves
  Vector3 landing;       // a land target's: where to go ashore
  engine::Transform* target = nullptr;
  float middle = 1.5f;     // a land target's: height of its middle over its foot
  float halfWidth = 2.5f;  // and half its width
};

// The shore's landing place for a land target (the "Landing" marker of the beach or garrison it
// stands on): where a vessel runs onto the sand and the robot can walk up from the water. The target
// itself when none is marked.
Vector3 LandingFor(engine::Transform* target) {
  for (engine::Transform* place = target->parent(); place; place = place->parent())
    if (engine::Transform* landing = place->Find("Landing")) return landing->position();
  return target->position();
}

// The robot's gun's muzzle (its forward is where the shots go), if it holds one.
engine::Transform* Muzzle(engine::Transform* robot) {
  auto* states = robot->gameObject()->GetComponent<MTP::StatesManager>();
  if (!states) states = robot->gameObject()->GetComponentInChildren<MTP::StatesManager>();
  if (!states || !states->weaponManager.curWeapon) return nullptr;
  MTP::WeaponHook* hook = states->weaponManager.curWeapon->wHook.get();
  if (!hook) return nullptr;
  return hook->laserPoint ? hook->laserPoint.get() : hook->transform();
}

bool Alive(const Health* health) { return health && !health->IsDead(); }

Goal NextGoal(const LevelBotView& view, const Vector3& from) {
  Goal goal;
  float best = std::numeric_limits<float>::infinity();
  auto consider = [&](const Vector3& at, bool enemy, float bias = 0, engine::Transform* ashore = nullptr) {
    float d = Vector3::Distance(Flat(at), Flat(from)) + bias;
    if (d < best) {
      best = d;
      goal = {at, enemy, true, ashore != nullptr};
      goal.target = ashore;
    }
  };
  // A load to take in tow comes first: its drop point shows only once it is towed.
  for (DragSubmarine* load : view.loads) {
    engine::GameObject* handle = load->handle.get();
    if (handle && !handle->activeSelf()) {
      consider(load->transform()->position(), false, -1e6f);
    }
  }
  if (goal.found) return goal;
  // A fleeing target: head for where it will be a few seconds on, to cut its corners.
  for (Chase* quarry : view.chases) {
    if (quarry->isDone || !quarry->isActiveAndEnabled()) continue;
    Vector3 ahead = quarry->transform()->position();
    if (auto* path = quarry->GetComponent<engine::PathFollower>(); path && !path->finished()) {
      const float lead = std::min(Vector3::Distance(Flat(ahead), Flat(from)) / 30.0f, 4.0f);
      ahead += Flat(quarry->transform()->forward()).normalized() * (path->speed * lead);
    }
    consider(ahead, false);
  }
  for (checkPoint* c : view.checkPoints) consider(c->transform()->position(), false);
  for (Checkpoints* c : view.checkpointSets) consider(c->transform()->position(), false);
  for (AIBattleShip* ai : view.ships) {
    BattleShip* hull = ai->battleShip.get();
    Health* health = ai->myHealth.get();
    if (hull && hull->Type == BattleShip::ShipType::Enemy && health && !health->IsDead())
      consider(ai->transform()->position(), true);
    if (goal.found && goal.position == ai->transform()->position())
      if (auto* body = ai->gameObject()->GetComponent<engine::Rigidbody>()) goal.velocity = body->velocity();
  }
  // Land targets last: once ashore the machine stays a robot until the water takes it back.
  for (LandTarget* target : view.landTargets)
    if (!target->destroyed() && target->countsAsObjective) consider(target->transform()->position(), true, 1e5f, target->transform());
  // The garrison's gun emplacements and riflemen.
  for (EnemyAI* gun : view.guns)
    if (gun->isActiveAndEnabled() && gun->isObjective && Alive(gun->GetComponent<Health>()))
      consider(gun->transform()->position(), true, 1e5f, gun->transform());
  for (Patrol* soldier : view.soldiers)
    if (soldier->isActiveAndEnabled() && !soldier->isDead && Alive(soldier->GetComponent<Health>()))
      consider(soldier->transform()->position(), true, 1e5f, soldier->transform());
  if (goal.target && goal.target->gameObject()->GetComponent<Patrol>()) {
    goal.middle = 1.0f;  // a rifleman: a man-sized capsule
    goal.halfWidth = 0.4f;
  }
  if (goal.onLand) goal.landing = LandingFor(goal.target);
  return goal;
}

// A push away from the mines and forbidden zones near the vessel's way ahead (flat, unnormalised).
Vector3 AvoidHazards(const LevelBotView& view, engine::Transform* vessel, const Vector3& heading) {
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
  for (blast* mine : view.mines) {
    float radius = 3;
    if (auto* sphere = mine->gameObject()->GetComponent<engine::SphereCollider>()) radius = sphere->radius();
    avoid(mine->transform()->position(), radius + 6);
  }
  for (gameover* zone : view.zones) {
    auto* collider = zone->gameObject()->GetComponent<engine::Collider>();
    if (!collider) continue;
    const engine::Bounds box = collider->bounds();
    avoid(Vector3::Min(Vector3::Max(vessel->position(), box.min()), box.max()), 8);
  }
  return push;
}

// Where the view's centre meets the water (where the hull's shells would land), if it does.
std::optional<Vector3> ShellLandingPoint() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  const Vector3 centre(static_cast<float>(static_cast<int>(cam->pixelWidth()) / 2),
                       static_cast<float>(static_cast<int>(cam->pixelHeight()) / 2), 0);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(centre), hit, 400, engine::LayerMask::Of(engine::Layers::Water),
                                engine::QueryTriggerInteraction::Collide))
    return std::nullopt;
  return hit.point;
}

}  // namespace

void LevelBot::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  input_ = std::make_unique<engine::ScriptedInput>();
  view_ = std::make_unique<LevelBotView>();
}

void LevelBot::Restart() {
  ReleaseControls();
  result_ = {};
  waited_ = 0;
  playing_ = false;
  orderWait_ = 0;
  aimToggles_ = 0;
}

void LevelBot::ReleaseControls() {
  if (!input_) return;
  input_->SetAxis("Vertical", 0);
  input_->SetAxis("Horizontal", 0);
  input_->SetAxis("Throttle", 0);
  input_->SetAxis("Mouse X", 0);
  input_->SetAxis("Mouse Y", 0);
  if (firing_) input_->ReleaseButton("Fire1");
  firing_ = false;
  if (orderPressed_) input_->ReleaseButton("Fire2");
  orderPressed_ = false;
}

void LevelBot::Update() {
  if (result_.finished) return;
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  view_->Gather();
  engine::Transform* vessel = VesselIn(*view_);
  engine::Transform* body = vessel;
  if (MTP::InputHadler* robot = view_->robot; !body && robot && robot->isActiveAndEnabled())
    body = robot->transform();
  if (level->ended()) {
    ReleaseControls();
    // The coins are paid as the end panel comes up, a frame after the end.
    if (engine::Time::timeScale() != 0) return;
    result_.finished = true;
    result_.won = !GameManager::Instance().IsLost();
    result_.coins = Preferences::Instance().Coins();
    result_.health = result_.won ? HealthOf(body) : 0;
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
    result_.health = HealthOf(body);
    return;
  }
  Steer(vessel);
}

void LevelBot::Walk(engine::Transform* robot) {
  const Goal goal = NextGoal(*view_, robot->position());
  engine::Camera* cam = engine::Camera::main();
  if (!goal.onLand) {
    // Nothing left ashore: back to sea as the vessel for what remains there.
    if (Character* machine = Character::Find(); goal.found && machine && machine->canTransform && !machine->transforming()) {
      input_->PressButton("Transform");
      transformPressed_ = true;
    }
  }
  if (!goal.found || !goal.onLand || !cam) {
    input_->SetAxis("Vertical", 0);
    input_->SetAxis("Horizontal", 0);
    input_->SetAxis("Mouse X", 0);
    return;
  }
  // The robot walks relative to the view and shoots where it looks: turn the view onto the target
  // (as the mouse does), walk up to it and fire once the view is on it.
  Vector3 toTarget = Flat(goal.position - robot->position());
  const float distance = toTarget.magnitude();
  Vector3 look = Flat(cam->transform()->forward()).normalized();
  Vector3 right = Flat(cam->transform()->right()).normalized();
  Vector3 way = distance > 1e-3f ? toTarget / distance : look;
  const float angle = Vector3::SignedAngle(look, way, Vector3::up());
  // And up or down onto the target's middle (its box stands on its foot).
  const Vector3 aimAt = goal.position + Vector3::up() * goal.middle;
  const Vector3 eyeToTarget = aimAt - cam->transform()->position();
  const Vector3 view = cam->transform()->forward();
  float elevation = std::atan2(eyeToTarget.y, Flat(eyeToTarget).magnitude()) * engine::Mathf::Rad2Deg;
  float viewElevation = std::atan2(view.y, Flat(view).magnitude()) * engine::Mathf::Rad2Deg;
  float bearing = angle;
  // Once the gun is up, lay its muzzle itself on the target, as a player watches the laser sight: a
  // small target (a rifleman) is missed by a view that passes over it into the sky.
  const bool aiming = Character::Find() && Character::Find()->aiming;
  engine::Transform* muzzle = aiming ? Muzzle(robot) : nullptr;
  if (muzzle) {
    const Vector3 toAim = aimAt - muzzle->position();
    const Vector3 barrel = muzzle->forward();
    elevation = std::atan2(toAim.y, Flat(toAim).magnitude()) * engine::Mathf::Rad2Deg;
    viewElevation = std::atan2(barrel.y, Flat(barrel).magnitude()) * engine::Mathf::Rad2Deg;
    if (Flat(barrel).magnitude() > 1e-3f && Flat(toAim).magnitude() > 1e-3f)
      bearing = Vector3::SignedAngle(Flat(barrel), Flat(toAim), Vector3::up());
  }
  // A person's sight lands a little off the mark, by an error that changes as the hand moves.
  if (hand.aimNoiseDegrees > 0) {
    if (!handSeeded_) {
      hand_.seed(hand.seed);
      handSeeded_ = true;
    }
    if ((aimErrorLeft_ -= engine::Time::deltaTime()) <= 0) {
      aimErrorLeft_ = std::max(hand.reactionSeconds, 0.25f);
      // Two normal errors by Box-Muller from the bot's own sequence, each with half the square of
      // the spread, so that the error off the mark has the spread as its root mean square.
      std::uniform_real_distribution<float> unit(0.0f, 1.0f);
      const float radius = std::sqrt(-2.0f * std::log(std::max(unit(hand_), 1e-7f)));
      const float turn = 2.0f * engine::Mathf::PI * unit(hand_);
      const float perAxis = hand.aimNoiseDegrees / std::sqrt(2.0f);
      aimErrorYaw_ = perAxis * radius * std::cos(turn);
      aimErrorPitch_ = perAxis * radius * std::sin(turn);
    }
    bearing += aimErrorYaw_;
    elevation += aimErrorPitch_;
  }
  // Gently once close: the sight swings wide of a man-sized target at full stick.
  const float steady = aiming ? 2.0f : 1.0f;
  input_->SetAxis("Mouse X", engine::Mathf::Clamp(bearing / (20.0f * steady), -1.0f, 1.0f));
  input_->SetAxis("Mouse Y", engine::Mathf::Clamp((elevation - viewElevation) / (10.0f * steady), -1.0f, 1.0f) * 0.5f);
  // Close in: from further off the plateau's lip can stand in the shots' way.
  const float pace = distance > 10 ? 1.0f : 0.0f;
  input_->SetAxis("Vertical", Vector3::Dot(way, look) * pace);
  input_->SetAxis("Horizontal", Vector3::Dot(way, right) * pace);
  // The robot's gun fires while the trigger is held, from the aiming stance (Fire2 toggles it).
  const bool near = distance < 40;
  Character* machine = Character::Find();
  if (aimPressed_) {
    input_->ReleaseButton("Fire2");
    aimPressed_ = false;
  } else if (machine && near != machine->aiming) {
    input_->PressButton("Fire2");
    aimPressed_ = true;
  }
  // On target: the line of fire passes within the target's half width and half height.
  const float range = std::max(distance, 1.0f);
  const float across = std::max(1.0f, std::atan2(goal.halfWidth, range) * engine::Mathf::Rad2Deg);
  const float upDown = std::max(1.0f, std::atan2(goal.middle * 0.8f, range) * engine::Mathf::Rad2Deg);
  // Or the laser has locked onto an enemy (the easier difficulties' aim assist), as a player sees.
  const auto* states = robot->gameObject()->GetComponent<MTP::StatesManager>();
  const bool locked = states && states->aimAssisted();
  const bool shoot = near && machine && machine->aiming &&
                     (locked || (std::fabs(bearing) < std::min(5.0f, across) &&
                                 std::fabs(elevation - viewElevation) < std::min(4.0f, upDown)));
  // The trigger follows the sight a reaction time behind (at once for the exact bot).
  if (shoot != triggerWanted_) {
    triggerWanted_ = shoot;
    triggerWantedFor_ = 0;
  } else {
    triggerWantedFor_ += engine::Time::deltaTime();
  }
  const bool pull = triggerWantedFor_ >= hand.reactionSeconds ? triggerWanted_ : firing_;
  if (pull && !firing_) input_->PressButton("Fire1");
  if (!pull && firing_) input_->ReleaseButton("Fire1");
  firing_ = pull;
}

void LevelBot::FollowTrainingOrders() {
  if (orderPressed_) {
    input_->ReleaseButton("Fire2");
    orderPressed_ = false;
    return;
  }
  // Raising the sights is the one order the level's goals never call for; the bot fires (and the
  // fire order is ticked off) on its own as it reaches the gunboat. The sights go down again after.
  bool raise = aimToggles_ % 2 == 1;
  if (TutorialManager* training = engine::FindObjectOfType<TutorialManager>())
    if (auto* step = dynamic_cast<KeyTutorial*>(training->currentTutorial.get()))
      raise = raise || (!step->keys.empty() && step->keys.front() == "Fire2");
  if (!raise || (orderWait_ -= engine::Time::deltaTime()) > 0) return;
  orderWait_ = 0.5f;
  input_->PressButton("Fire2");
  orderPressed_ = true;
  ++aimToggles_;
}

void LevelBot::Steer(engine::Transform* ship) {
  FollowTrainingOrders();
  if (transformPressed_) {
    input_->ReleaseButton("Transform");
    transformPressed_ = false;
  }
  if (MTP::InputHadler* robot = view_->robot; robot && robot->isActiveAndEnabled()) {
    Walk(robot->transform());
    return;
  }
  // The hull's guns fire on each press: press, and let go the next frame.
  if (firing_) {
    input_->ReleaseButton("Fire1");
    firing_ = false;
  }
  if (!ship) return;
  // Nothing below moves the vessel (the controls act next frame): its pose is read once.
  const Vector3 shipAt = ship->position();
  const Vector3 forward = Flat(ship->forward());
  Goal goal = NextGoal(*view_, shipAt);
  if (goal.onLand) {
    // Sail for the landing place, not the target itself; the robot does the rest.
    goal.position = goal.landing;
    goal.enemy = false;
  }
  // At the landing place: go ashore as the robot. A submarine runs aground on the beach's slope
  // short of it (it cannot climb out of the water): it goes ashore from there.
  const bool boat = ship->gameObject()->GetComponent<Submarine>() != nullptr;
  if (goal.onLand && Vector3::Distance(Flat(goal.position), Flat(shipAt)) < (boat ? 30.0f : 12.0f)) {
    if (Character* machine = Character::Find(); machine && machine->canTransform && !machine->transforming()) {
      input_->PressButton("Transform");
      transformPressed_ = true;
    }
  }
  // A submarine runs on its throttle; the stick only pitches it.
  const bool submarine = ship->gameObject()->GetComponent<Submarine>() != nullptr;
  input_->SetAxis("Throttle", submarine ? 1.0f : 0.0f);
  if (!goal.found) {
    input_->SetAxis("Vertical", 0);
    input_->SetAxis("Horizontal", 0);
    return;
  }
  Vector3 toTarget = Flat(goal.position - shipAt);
  const float distance = toTarget.magnitude();
  Vector3 heading = distance > 1e-3f ? toTarget / distance : forward;
  Vector3 way = heading + AvoidHazards(*view_, ship, heading);
  const float angle = Vector3::SignedAngle(forward, way, Vector3::up());
  const float aim = Vector3::SignedAngle(forward, toTarget, Vector3::up());
  input_->SetAxis("Horizontal", engine::Mathf::Clamp(angle / 30.0f, -1.0f, 1.0f));
  if (submarine) {
    // The stick pitches the boat: dive for a target under water (a pen beneath a boom), else keep
    // to a cruising depth clear of the surface, where the boat would lose its thrust.
    const Submarine* boat = ship->gameObject()->GetComponent<Submarine>();
    // Ease the throttle back for a sharp turn, more so close by, so the boat turns inside its
    // target instead of circling it; a little power is kept, or it would lose its thrust.
    if (const engine::Slider* throttle = boat->throtle.get()) {
      const float range = throttle->maxValue() - throttle->minValue();
      const float now = range > 0 ? (throttle->value() - throttle->minValue()) / range : 1;
      float want = engine::Mathf::Clamp(1 - std::fabs(angle) / 45, 0.15f, 1.0f);
      if (std::fabs(angle) > 15 && distance < 80) want = 0.15f;
      // In range of a ship to sink: hold off and turn the bow onto it (the boat turns as fast
      // whatever its way) rather than run in under its guns or circle it.
      if (goal.enemy && distance < 45) want = 0.15f;
      input_->SetAxis("Throttle", engine::Mathf::Clamp((want - now) * 10, -1.0f, 1.0f));
    }
    const bool surfaceEnemy = goal.enemy && goal.position.y > kCruisingDepth;
    const float depth = surfaceEnemy && distance < kAttackRun ? kAttackDepth : std::min(goal.position.y, kCruisingDepth);
    const float wantTilt = engine::Mathf::Clamp((depth - shipAt.y) * 2.5f, -Submarine::kMaxTilt, Submarine::kMaxTilt);
    input_->SetAxis("Vertical", engine::Mathf::Clamp((wantTilt - boat->tilt) / 2.0f, -1.0f, 1.0f));
  } else {
    // Slow down for sharp turns so the vessel does not circle its target, and near an enemy so as
    // to stay beyond the shells' nearest reach instead of running it down.
    float pace = std::fabs(angle) > 60 ? 0.3f : 1.0f;
    // Inside that reach (with a margin) it backs off astern, bow still on the enemy, until it can
    // fire again: a fast hull would otherwise creep after it, too close to shoot.
    if (goal.enemy) {
      const float room = distance - kNearestShot - 8;
      pace = room < 0 ? std::max(room / 15.0f, -0.5f) : std::min(pace, engine::Mathf::Clamp(room / 30.0f, 0.2f, 1.0f));
    }
    input_->SetAxis("Vertical", pace);
  }
  // The shells land where the view's centre meets the water, as under a person's crosshair: raise
  // or lower the view (as the mouse does) to put that point on the target, leading a moving one by
  // the shells' flight, and fire once it is there. The submarine's missiles run straight from its
  // bow: fire once that line passes through the enemy's hull.
  bool onTarget = false;
  float lookUp = 0, lookRight = 0;
  if (goal.enemy && submarine) {
    const float across = distance * std::sin(std::fabs(aim) * engine::Mathf::Deg2Rad);
    const bool surfaceEnemy = goal.position.y > kCruisingDepth;
    onTarget = distance < 70 && std::fabs(aim) < 30 && across < 2.5f && (!surfaceEnemy || shipAt.y > kAttackDepth - 1.2f);
  } else if (goal.enemy) {
    Vector3 target = goal.position + goal.velocity * (distance / kShellSpeed);
    const float range = Vector3::Distance(Flat(target), Flat(shipAt));
    // Turn the view onto the target's bearing as well: the view trails the hull in a turn.
    if (engine::Camera* cam = engine::Camera::main()) {
      const float off = Vector3::SignedAngle(Flat(cam->transform()->forward()), Flat(target - shipAt), Vector3::up());
      lookRight = engine::Mathf::Clamp(off / 20.0f, -1.0f, 1.0f) * 0.5f;
    }
    if (auto landing = ShellLandingPoint(); landing && Vector3::Distance(*landing, shipAt) < 400) {
      const float reach = Vector3::Distance(Flat(*landing), Flat(shipAt));
      // Never closer than the shells' blast reaches: it would take the hull's own hit points.
      lookUp = engine::Mathf::Clamp((std::max(range, kNearestShot) - reach) / 40.0f, -1.0f, 1.0f) * 0.5f;
      onTarget = reach >= kNearestShot && Vector3::Distance(Flat(*landing), Flat(target)) < 9;
    } else {
      lookUp = -0.5f;  // the view is above the horizon: bring it down onto the water
      onTarget = distance < 70 && std::fabs(aim) < 6;
    }
  }
  input_->SetAxis("Mouse Y", lookUp);
  input_->SetAxis("Mouse X", lookRight);
  if (onTarget) {
    input_->PressButton("Fire1");
    firing_ = true;
  }
}
