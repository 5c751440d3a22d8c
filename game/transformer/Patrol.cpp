/*
 * Runs a soldier as a small state machine stepped in FixedUpdate. A step measures the distance to
 * the player's active form, moves AIState between Run, Chase and Attack, and then lets FindState
 * turn that state into orders for the navigation agent. Here Run means following the route, while
 * Chase follows the player. The soldier's life ends by one of two paths, weapon contacts through
 * OnHit or a call to Die, and both set isDead, which makes FixedUpdate return at its first test.
 */
#include "game/transformer/Patrol.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/LevelReports.h"
#include "game/transformer/Character.h"
#include "game/transformer/GunScript.h"

NAVAL_REFLECT(Patrol) {
  r.Field("walkspeed", &Patrol::walkspeed)
      .Field("runspeed", &Patrol::runspeed)
      .Field("points", &Patrol::points)
      .Field("destPoint", &Patrol::destPoint)
      .Field("StartChaseDistance", &Patrol::StartChaseDistance)
      .Field("LoseDistance", &Patrol::LoseDistance)
      .Field("AttackRange", &Patrol::AttackRange)
      .Field("health", &Patrol::health)
      .Field("enemytype", &Patrol::enemytype)
      .Field("AIState", &Patrol::AIState);
  r.Method("Retrieve", &Patrol::Retrieve);
}

namespace {
// The player's machine as soldiers see it: distances go to the active form, the route to the
// on-foot object.
engine::GameObject* ActiveForm() {
  // Null when there is no Character or it has no current form; FixedUpdate then measures to
  // PlayerMain instead.
  Character* character = Character::Instance();
  return character ? character->currentController.get() : nullptr;
}
}  // namespace

void Patrol::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  anim = GetComponentInChildren<engine::Animator>();
  if (agent) {
    agent->autoBraking = false;
    agent->speed = walkspeed;
  } else {
    engine::Log::Error("Patrol on '" + gameObject()->name + "': no NavMeshAgent to walk with");
  }
}

void Patrol::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void Patrol::SetDrag(float drag) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetDrag(drag);
}

void Patrol::FixedUpdate() {
  AllRef* refs = AllRef::instance();
  // The agent is tested here too, so the code below may use it freely; Die destroys it.
  if (isDead || !refs || !refs->PlayerMain || !agent) return;
  engine::GameObject* target = ActiveForm();
  if (!target) target = refs->PlayerMain.get();
  const engine::Vector3 toPlayer = target->transform()->position() - transform()->position();
  const float dist = toPlayer.magnitude();

  // Idle lasts one step: the soldier enters Run, and the distance tests begin with the next step.
  if (AIState == State::Idle) {
    AIState = State::Run;
    FindState();
    return;
  }
  // These are separate tests, not an else chain, so one step can pass through several states. With
  // StartChaseDistance 20, AttackRange 10 and a living player at 8, a soldier in Run goes through
  // Chase to Attack at once.
  if (AIState == State::Run && dist < StartChaseDistance) {
    AIState = State::Chase;
    // An AttackRange of 10 gives a stopping distance of 9, inside the dist < 10 test that starts
    // the attack.
    agent->stoppingDistance = AttackRange * kApproach;
    agent->speed = runspeed;
  }
  if (AIState == State::Chase) {
    if (dist > LoseDistance) {
      // Waypoints count as reached within 0.5, so the larger stopping distance of the chase must
      // be cleared before returning to the route. The run speed and animation stay until FindState
      // sees the agent close to its destination.
      agent->stoppingDistance = 0;
      GotoNextPoint();
      AIState = State::Run;
      FindState();
      return;
    }
    // A player without a Health counts as alive. Against a dead one the soldier stays in Chase and
    // does not open the attack.
    bool playerAlive = !refs->PlayerHealth || !refs->PlayerHealth->IsDead();
    if (dist < AttackRange && playerAlive) {
      AIState = State::Attack;
      SetBool("Walk", false);
      SetBool("Run", false);
      SetBool("Shoot", true);
      // Two holds work together: drag on the rigid body and isStopped on the agent. Leaving Attack
      // has to release both.
      SetDrag(kPinnedDrag);
      agent->isStopped = true;
      engine::Log::Info("Heyyyyyaaaahhhhhhh Fire In the HOLE");
    }
  }
  if (AIState == State::Attack) {
    if (dist < AttackRange) {
      bool aiming = anim && anim->GetCurrentAnimatorStateInfo(0).IsName("Shoot");
      if (enemytype == EnemyType::Range && aiming) {
        // Height is dropped so the soldier turns about the vertical axis without tilting. The
        // length test keeps a near-zero direction, as with a player straight above, out of
        // LookRotation.
        engine::Vector3 flat{toPlayer.x, 0, toPlayer.z};
        if (flat.magnitude() > 1e-4f) transform()->SetRotation(engine::Quaternion::LookRotation(flat));
        if (auto* gun = GetComponent<GunScript>()) gun->Shoot();
      }
    } else if (dist > AttackRange + 1) {
      // The extra unit stops the state from flickering at the edge of the range. With AttackRange
      // 10, a player at 10.5 changes nothing, though the soldier neither turns nor shoots, and one
      // at 11.2 restarts the chase.
      AIState = State::Chase;
      SetBool("Shoot", false);
      SetBool("Run", true);
      SetDrag(kMovingDrag);
      agent->isStopped = false;
      Chase();
    }
  }
  FindState();
}

// Attack has no case of its own and falls to the default, which leaves the agent halted.
void Patrol::FindState() {
  switch (AIState) {
    case State::Retrieve:
      GotoNextPoint();
      break;
    case State::Chase:
      Chase();
      break;
    case State::Run:
      // While a path is still being computed the remaining distance says nothing about arrival,
      // hence the pathPending test. Arrival also restores the walk after a lost chase.
      if (agent && !agent->pathPending() && agent->remainingDistance() < 0.5f) {
        agent->speed = walkspeed;
        SetBool("Walk", true);
        SetBool("Run", false);
        GotoNextPoint();
      }
      break;
    default:
      break;
  }
}

// FindState repeats this on the steps spent in Chase, so the destination keeps up with a moving
// player.
void Patrol::Chase() {
  SetBool("Walk", false);
  SetBool("Run", true);
  AllRef* refs = AllRef::instance();
  if (agent && refs && refs->PlayerMain) agent->SetDestination(refs->PlayerMain->transform()->position());
}

void Patrol::GotoNextPoint() {
  if (points.empty() || !agent) return;
  // Brings an index from the scene into range, negative ones included: with 4 points, -1 becomes
  // (-1 + 4) % 4 = 3. An empty waypoint sets no destination, but the index still moves past it.
  destPoint = ((destPoint % static_cast<int>(points.size())) + static_cast<int>(points.size())) %
              static_cast<int>(points.size());
  if (auto& point = points[static_cast<size_t>(destPoint)]) agent->SetDestination(point->position());
  destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void Patrol::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Weapon")) return;
  engine::Transform* parent = other->transform()->parent();
  // A weapon whose direct parent is tagged "Enemy" does no harm, so soldiers are not hurt by
  // weapons held that way.
  if (parent && parent->CompareTag("Enemy")) return;
  if (health >= 0) OnHit();
}

// The default health of 100 falls to 0 on the first contact and the soldier dies; 250 would take
// three contacts (150, 50, -50). The object outlives this component by kRemoveAfter so the death
// can be seen.
void Patrol::OnHit() {
  health -= static_cast<int>(kWeaponHit);
  if (health > 0) return;
  if (auto* gun = GetComponent<GunScript>()) engine::Destroy(gun);
  if (anim) anim->Play("Death");
  if (engine::GameObject* sound = engine::GameObject::Find("DeathSound")) {
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
  }
  engine::Log::Trace(engine::LogLevel::Error, "hideeee");
  engine::Destroy(gameObject(), kRemoveAfter);
  isDead = true;
  engine::Destroy(this);
}

// Unlike OnHit, this reports an objective and leaves the object in the scene with its agent
// destroyed and its scripts disabled. ObjectiveDone comes before OnLevelCheck, so the check
// follows the report of this kill.
void Patrol::Die() {
  engine::Log::Trace(engine::LogLevel::Error, "Trying to call Die - Patrol");
  AllRef* refs = AllRef::instance();
  if (refs && refs->blminimap) refs->blminimap->RemoveMarker(gameObject(), false);
  if (LevelReports* level = LevelReports::Current()) {
    const int open = level->ObjectiveDone();
    engine::Log::Info("obj now: " + std::to_string(open));
    level->OnLevelCheck();
  }
  if (anim) anim->CrossFade("Death", 0);
  if (agent) engine::Destroy(agent.get());
  isDead = true;  // the contract is done: nothing more runs for this soldier
  SetEnabled(false);
  if (auto* gun = GetComponent<GunScript>()) gun->SetEnabled(false);
  if (refs && refs->EnemyHealthSlider) refs->EnemyHealthSlider->gameObject()->SetActive(false);
}

void Patrol::HashState(engine::StateHasher& hasher) const {
  // These four are the plain members this class changes during play; speeds, distances and the
  // route are only read.
  hasher.Add(static_cast<int>(AIState));
  hasher.Add(destPoint);
  hasher.Add(health);
  hasher.Add(isDead);
}
