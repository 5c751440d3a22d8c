#include "game/naval/AIBattleShip.h"

#include <cmath>

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"

using engine::Vector3;

NAVAL_REFLECT(AIBattleShip) {
  r.Field("radarRange", &AIBattleShip::radarRange)
      .Field("attackRange", &AIBattleShip::attackRange)
      .Field("playerShip", &AIBattleShip::playerShip)
      .Field("target", &AIBattleShip::target);
}

void AIBattleShip::Awake() {
  battleShip = GetComponent<BattleShip>();
  myHealth = GetComponent<Health>();
  if (BattleShip* hull = battleShip.get()) hull->AIShipController = true;
  auto* range = gameObject()->AddComponent<engine::SphereCollider>();
  range->SetIsTrigger(true);
  range->SetRadius(radarRange);
  rangeCollider = range;
}

void AIBattleShip::Tick() {
  engine::Transform* goal = target.get();
  BattleShip* hull = battleShip.get();
  if (!goal || !hull) return;
  engine::Transform* t = transform();
  InputHandler& input = hull->input;
  // The poses are read once per frame, here and for the hull's attack: nothing here moves either.
  const Vector3 goalPosition = goal->position();
  const Vector3 here = t->position();
  const engine::Quaternion heading = t->rotation();
  // A ship lying still before a still target steers as it did the frame before.
  if (!(orders_.known && goalPosition == orders_.goal && here == orders_.here && heading == orders_.heading &&
        attackRange == orders_.attackRange))
    orders_ = Steer(goalPosition, here, heading);
  inAttackRange = orders_.inAttackRange;
  input.vertical = orders_.vertical;
  input.horizontal = orders_.horizontal;
  input.aiming = input.fire = inAttackRange;

  // The hull's launcher faces its own Target if it has one, else this AI's target.
  BattleShip::AttackView view;
  view.aim = hull->launchTarget();
  if (view.aim) view.aimPosition = view.aim == goal ? goalPosition : view.aim->position();
  view.here = here;
  view.heading = heading;
  hull->AIAttacking(view);
}

AIBattleShip::Orders AIBattleShip::Steer(Vector3 goalPosition, Vector3 here, engine::Quaternion heading) const {
  Orders o;
  o.known = true;
  o.goal = goalPosition;
  o.here = here;
  o.heading = heading;
  o.attackRange = attackRange;
  const Vector3 toGoal = goalPosition - here;
  const float d = toGoal.magnitude();
  o.inAttackRange = d < attackRange;
  o.vertical = o.inAttackRange ? 0.0f : 1.0f;

  // The rudder's side: the sign of (forward x flat) . up, with flat the level part of the way to
  // the target, +1 where that cross product is nought (on course, or on top of the target). The
  // triple product is flat . (up x forward), and up x forward is the hull's right: the side the
  // target lies on, read from the heading in a few products. Only a target within a hair of dead
  // ahead or astern, where the nought case and the rounding decide, takes the vectors themselves.
  const engine::Quaternion& q = heading;
  const float rightX = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float rightZ = 2 * (q.x * q.z - q.w * q.y);
  const float side = toGoal.x * rightX + toGoal.z * rightZ;  // d times the sine off the course
  float s;
  if (std::fabs(side) > 1e-4f * d) {
    s = side < 0 ? -1.0f : 1.0f;
  } else {
    const Vector3 u = d > 1e-5f ? toGoal / d : Vector3::zero();  // toGoal.normalized(), its length known
    const Vector3 flat(u.x, 0, u.z);
    const Vector3 c = Vector3::Cross(heading * Vector3::forward(), flat).normalized();
    s = Vector3::Dot(c, heading * Vector3::up()) < 0 ? -1.0f : 1.0f;
  }
  o.horizontal = s * o.vertical;
  return o;
}

void AIBattleShip::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Submarine") || target) return;
  BattleShip* hull = battleShip.get();
  if (!hull || hull->Type != BattleShip::ShipType::Enemy) return;
  if (engine::GameObject* player = playerShip.get()) {
    target = player->transform();
  } else {
    engine::Rigidbody* body = other->attachedRigidbody();
    target = body ? body->transform() : other->transform();
  }
}
