#pragma once
// A soldier on land: walks its route of waypoints on the navigation mesh, chases the player's
// machine when it comes within `StartChaseDistance`, gives up beyond `LoseDistance`, and inside
// `AttackRange` stops and (a rifleman) shoots with its GunScript. It dies through its Health (one
// objective done) or from weapon contacts (no objective).
//
// Scene keys (defaults): "walkspeed" on the route (2.5), "runspeed" in pursuit (4.5), "points" the
// route, looped; "StartChaseDistance", "LoseDistance", "AttackRange" units; "health" against
// weapon contacts (100, each contact takes 100); "enemytype" 0 melee, 1 rifleman.
// Animator: bools "Walk", "Run", "Shoot"; states "Shoot" (it shoots only there) and "Death".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/naval/IKillable.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class Patrol : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(Patrol, engine::Behaviour)

 public:
  enum class EnemyType : int32_t { Melee = 0, Range = 1 };
  enum class State : int32_t { Idle = 0, walk = 1, Run = 2, Attack = 3, Die = 4, Chase = 5, Retrieve = 6 };

  // Drag that pins a shooting soldier in place, and the one it moves with.
  static constexpr float kPinnedDrag = 50000;
  static constexpr float kMovingDrag = 0.05f;
  static constexpr float kWeaponHit = 100;
  static constexpr float kRemoveAfter = 5;  // seconds after a weapon kill
  // A chasing soldier walks to this share of its attack range: the agent halts exactly at its
  // stopping distance, and a soldier parked on the very edge of its range would never open fire.
  static constexpr float kApproach = 0.9f;

  float walkspeed = 2.5f;
  float runspeed = 4.5f;
  std::vector<engine::Ref<engine::Transform>> points;
  int destPoint = 0;
  engine::Ref<engine::NavMeshAgent> agent;
  float StartChaseDistance = 0;
  float LoseDistance = 0;
  float AttackRange = 0;
  int health = 100;
  EnemyType enemytype = EnemyType::Melee;
  State AIState = State::Idle;
  engine::Ref<engine::Animator> anim;
  bool isDead = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Die() override;
  void Revive() override {}
  // On to the next waypoint of the route.
  void Retrieve() { GotoNextPoint(); }

  void HashState(engine::StateHasher& hasher) const override;

 private:
  void FindState();
  void Chase();
  void GotoNextPoint();
  void OnHit();
  void SetBool(const char* name, bool value);
  void SetDrag(float drag);
};
